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

std::string ShortestRealNear(double value, double tolerance) {
  if (!std::isfinite(value) || !(tolerance > 0.0)) return ShortestRealText(value);
  // Zero is the shortest of all: a bound that only rounding moved off the
  // origin goes back to it.
  if (std::fabs(value) <= tolerance) return "0";
  // The value rounded to one significant digit, then two, and so on: the
  // first that lands within the tolerance is the shortest there is, since
  // the interval is centred on the value.
  char buffer[64];
  for (int digits = 1; digits <= 17; ++digits) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, digits - 1);
    double read = 0.0;
    if (ReadRealText(std::string(buffer, end.ptr), read) && std::fabs(read - value) <= tolerance) {
      return ShortestRealText(read);
    }
  }
  return ShortestRealText(value);
}

}  // namespace isoshade
