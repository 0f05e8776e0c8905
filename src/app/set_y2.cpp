#include "app/set_y2.h"

#include <cmath>

#include "app/parse_real.h"
#include "app/round_extended_to_double.h"
#include "base/number_text.h"

namespace isoshade {

std::string FormatFixed2(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // With enough digits the fixed form is the exact decimal expansion of a
  // double (1074 fractional digits reach the smallest subnormal), so the
  // digits after the second decimal are exact and "third digit >= 5" is
  // exactly "at or above the half": round the magnitude up then.
  static constexpr int kExactDigits = 1100;
  const std::string digits = FixedText(std::fabs(value), kExactDigits);
  const std::size_t point = digits.find('.');
  std::string kept = digits.substr(0, point) + digits.substr(point + 1, 2);  // no point
  const bool roundUp = digits[point + 3] >= '5';
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
      kept[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  const bool isZero = kept.find_first_not_of('0') == std::string::npos;
  std::string text = (value < 0 && !isZero) ? "-" : "";
  text += kept.substr(0, kept.size() - 2);
  text += '.';
  text += kept.substr(kept.size() - 2);
  return text;
}

namespace {

// A text too large for a double is not reported here: it becomes an
// infinity, and Start reports the field's overflow when it reads it.
double ToDouble(std::string_view text) {
  const long double value = ParseReal(text).Value;
  return RoundExtendedToDouble(value).value_or(value < 0 ? -HUGE_VAL : HUGE_VAL);
}

}  // namespace

std::string SetY2(ViewState& view, std::string_view editX1, std::string_view editX2,
                  std::string_view editY1, int width, int height) {
  view.WinX1 = ToDouble(editX1);
  view.WinX2 = ToDouble(editX2);
  view.WinY1 = ToDouble(editY1);
  view.WinY2 = height * (view.WinX2 - view.WinX1) / width + view.WinY1;
  return FormatFixed2(view.WinY2);
}

}  // namespace isoshade
