#include "formula/scan_token.h"

#include <charconv>
#include <system_error>

namespace isoshade {
namespace {

bool IsDigitOrPoint(unsigned char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Converts a run of digits and points with '.' as the decimal point,
// independently of the locale. A run that does not convert completely (two
// or more points) or that exceeds the range of a double fails; a run that
// underflows is its nearest double.
bool ConvertNumber(std::string_view run, double& value) {
  const char* const first = run.data();
  const char* const last = first + run.size();
  double converted = 0.0;
  const std::from_chars_result result =
      std::from_chars(first, last, converted, std::chars_format::fixed);
  if (result.ptr != last) return false;
  if (result.ec == std::errc::result_out_of_range) {
    // Without an exponent, a number is out of range either because its whole
    // part is huge (too large: fail) or because it is a tiny fraction whose
    // nearest double is 0 (the converter reports subnormal results itself).
    const std::string_view whole = run.substr(0, run.find('.'));
    if (whole.find_first_not_of('0') != std::string_view::npos) return false;
    value = 0.0;
    return true;
  }
  if (result.ec != std::errc()) return false;
  value = converted;
  return true;
}

}  // namespace

ScannedToken ScanToken(std::string_view code, std::size_t position) {
  ScannedToken token;
  if (position < 1 || position > code.size()) return token;
  token.Found = true;
  const std::size_t start = position - 1;
  const auto first = static_cast<unsigned char>(code[start]);
  if (!IsDigitOrPoint(first)) {
    token.Kind = first;
    return token;
  }
  std::size_t end = start;
  while (end < code.size() && IsDigitOrPoint(static_cast<unsigned char>(code[end]))) ++end;
  token.Length = end - start;
  token.Kind = ConvertNumber(code.substr(start, token.Length), token.Value) ? '$' : '#';
  return token;
}

}  // namespace isoshade
