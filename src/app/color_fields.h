// The look (colour by a function) as the panel, the command line and a
// scene hold it: texts and a check box. In: those. Out: the ColorOptions,
// or a message naming the field at fault.
#pragma once

#include <string>
#include <string_view>

#include "base/color_options.h"

namespace isoshade {

struct ColorFields {
  // "" (the surface colour), height, gradient, mean-curvature,
  // gauss-curvature, or a formula C(x, y, z) with K..T.
  std::string ColorBy;
  std::string ColorAxis = "z";    // x, y or z
  std::string ColorMap = "auto";  // auto, viridis, cool-warm, lightness
  std::string ColorRange;         // "" (what is drawn) or "LOW,HIGH"
  bool Legend = false;
  std::string Contours = "0";  // 0 to kMaxContours

  friend bool operator==(const ColorFields&, const ColorFields&) = default;
};

// The fields in the order they are read.
enum class ColorField { ColorBy, ColorAxis, ColorMap, ColorRange, Contours, Legend };

// The field's caption: "Color by", "Color axis", "Colormap", "Color range",
// "Contours", "Legend".
std::string_view ColorFieldName(ColorField field);

struct ReadColorResult {
  std::string_view Message;  // empty when every field was read
  ColorField Field = ColorField::ColorBy;
  // With a formula that does not compile: the compiler's message and the
  // 1-based place where reading stopped (Message is kBadColorFormula); a
  // formula that compiles but is no whole expression has the evaluator's
  // kEvalBadExpression and the place after its end.
  std::string_view FormulaMessage;
  int FormulaPosition = 0;
};

// A ColorBy that is not one of the names is compiled as a formula (the
// formula language, parameters K..T). ColorRange: two numbers
// (ParseReal) with a comma between, finite, low < high. Contours: a whole
// number 0..kMaxContours. Legend or Contours without a colour function
// are refused (on Legend or Contours). Spaces around each text are
// allowed. On a message `look` is left as it was.
ReadColorResult ReadColorOptions(const ColorFields& fields, ColorOptions& look);

// The text of a field (for messages).
const std::string& ColorFieldText(const ColorFields& fields, ColorField field);

}  // namespace isoshade
