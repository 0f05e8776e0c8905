#include "app/real_text.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "app/parse_real.h"
#include "app/round_extended_to_double.h"

namespace isoshade {

namespace {

bool ReadsBackAs(const std::string& text, double value) {
  double read = 0.0;
  return ReadRealText(text, read) && read == value;
}

}  // namespace

bool ReadRealText(const std::string& text, double& value) {
  const ParsedReal parsed = ParseReal(text);
  if (parsed.ErrorPosition != 0) return false;
  const std::optional<double> rounded = RoundExtendedToDouble(parsed.Value);
  if (!rounded) return false;
  value = *rounded;
  return true;
}

std::string ShortestRealText(double value) {
  char buffer[64];
  if (!std::isfinite(value)) {
    return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  }
  const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, shortest.ptr);
  if (ReadsBackAs(text, value)) return text;
  for (int digits = 16; digits <= 21; ++digits) {
    const auto longer =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    text.assign(buffer, longer.ptr);
    if (ReadsBackAs(text, value)) return text;
  }
  return text;
}

std::string SixDigitText(double value) {
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, end.ptr);
}

}  // namespace isoshade
