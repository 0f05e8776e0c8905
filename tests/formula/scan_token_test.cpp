#include "formula/scan_token.h"

#include <gtest/gtest.h>

namespace isoshade {
namespace {

TEST(ScanToken, ReadsNumberRunsAndSingleCodes) {
  const std::string_view code = "12.5*X\xC8(1..2)";
  ScannedToken token = ScanToken(code, 1);
  EXPECT_TRUE(token.Found);
  EXPECT_EQ(token.Kind, '$');
  EXPECT_EQ(token.Value, 12.5);
  EXPECT_EQ(token.Length, 4u);

  token = ScanToken(code, 3);  // a run may start at its point when read from there
  EXPECT_EQ(token.Kind, '$');
  EXPECT_EQ(token.Value, 0.5);
  EXPECT_EQ(token.Length, 2u);

  EXPECT_EQ(ScanToken(code, 5).Kind, '*');
  EXPECT_EQ(ScanToken(code, 7).Kind, 0xC8);  // bytes above 0x7F are codes, not negative

  token = ScanToken(code, 9);
  EXPECT_EQ(token.Kind, '#');
  EXPECT_EQ(token.Length, 4u);

  EXPECT_EQ(ScanToken(code, 13).Kind, ')');
  EXPECT_FALSE(ScanToken(code, 14).Found);
  EXPECT_FALSE(ScanToken(code, 0).Found);
  EXPECT_FALSE(ScanToken("", 1).Found);
}

}  // namespace
}  // namespace isoshade
