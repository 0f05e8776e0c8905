/*
 * Turns the texts of the colour settings into checked options. The fields are read one after
 * another into a local copy, and the first one at fault ends the reading with a message and the
 * field it belongs to. Rules that join several fields are tested last, and only then is the
 * caller's object written. The two lookup functions give a field's caption and text, so that a
 * message can quote them.
 */
#include "app/color_fields.h"

#include "app/picture_fields.h"
#include "base/messages.h"
#include "formula/compile_postfix.h"
#include "formula/formula_scratch.h"
#include "formula/is_whole_expression.h"
#include "formula/postfix_program.h"

namespace isoshade {

namespace {

// The result keeps only a view of message, so the text must outlive it. FormulaMessage and
// FormulaPosition stay at their defaults unless the caller fills them in.
ReadColorResult Fault(std::string_view message, ColorField field) {
  ReadColorResult result;
  result.Message = message;
  result.Field = field;
  return result;
}

}  // namespace

std::string_view ColorFieldName(ColorField field) {
  switch (field) {
    case ColorField::ColorBy:
      return "Color by";
    case ColorField::ColorAxis:
      return "Color axis";
    case ColorField::ColorMap:
      return "Colormap";
    case ColorField::ColorRange:
      return "Color range";
    case ColorField::Contours:
      return "Contours";
    case ColorField::Legend:
      return "Legend";
  }
  return {};
}

const std::string& ColorFieldText(const ColorFields& fields, ColorField field) {
  // The function returns a reference, so the check box needs a string that lives on. The other
  // fields refer into fields itself, and the result is good only as long as that object lives.
  static const std::string kChecked = "on";
  switch (field) {
    case ColorField::ColorBy:
      return fields.ColorBy;
    case ColorField::ColorAxis:
      return fields.ColorAxis;
    case ColorField::ColorMap:
      return fields.ColorMap;
    case ColorField::ColorRange:
      return fields.ColorRange;
    case ColorField::Contours:
      return fields.Contours;
    case ColorField::Legend:
      break;
  }
  return kChecked;
}

ReadColorResult ReadColorOptions(const ColorFields& fields, ColorOptions& look) {
  ColorOptions read;
  const std::string_view by = TrimmedSpaces(fields.ColorBy);
  if (by.empty()) {
    read.By = ColorBy::Surface;
  } else if (by == "height") {
    read.By = ColorBy::Height;
  } else if (by == "gradient") {
    read.By = ColorBy::Gradient;
  } else if (by == "mean-curvature") {
    read.By = ColorBy::MeanCurvature;
  } else if (by == "gauss-curvature") {
    read.By = ColorBy::GaussCurvature;
  } else {
    PostfixProgram program;
    FormulaScratch scratch;
    int stop = 0;
    std::string_view message = CompilePostfix(by, program, scratch, stop);
    // The compiler takes some texts that are no whole expression ("x+"),
    // which the evaluator refuses at every point: refused here instead.
    if (message.empty() && !IsWholeExpression(program)) message = msg::kEvalBadExpression;
    if (!message.empty()) {
      ReadColorResult result = Fault(msg::kBadColorFormula, ColorField::ColorBy);
      result.FormulaMessage = message;
      result.FormulaPosition = stop;
      return result;
    }
    read.By = ColorBy::Formula;
    // The compiled program is dropped and only the trimmed text is kept, copied because by is a
    // view into the caller's fields.
    read.Formula = std::string(by);
  }

  const std::string_view axis = TrimmedSpaces(fields.ColorAxis);
  if (axis == "x" || axis == "X") {
    read.Axis = 0;
  } else if (axis == "y" || axis == "Y") {
    read.Axis = 1;
  } else if (axis == "z" || axis == "Z") {
    read.Axis = 2;
  } else {
    // An empty axis is refused, unlike an empty map, which means auto. The axis is checked even
    // when the colouring is not by height.
    return Fault(msg::kBadColorAxis, ColorField::ColorAxis);
  }

  const std::string_view map = TrimmedSpaces(fields.ColorMap);
  if (map == "auto" || map.empty()) {
    read.Map = ColorMapName::Auto;
  } else if (map == "viridis") {
    read.Map = ColorMapName::Viridis;
  } else if (map == "cool-warm" || map == "coolwarm") {
    read.Map = ColorMapName::CoolWarm;
  } else if (map == "lightness") {
    read.Map = ColorMapName::Lightness;
  } else {
    return Fault(msg::kBadColorMap, ColorField::ColorMap);
  }

  const std::string_view range = TrimmedSpaces(fields.ColorRange);
  if (!range.empty()) {
    const std::size_t comma = range.find(',');
    double low = 0.0;
    double high = 0.0;
    // The comma test has to come first, because the calls after it split the text at that place.
    // Equal ends are refused too: "1,1" fails, while "-1,2" gives Low = -1 and High = 2.
    if (comma == std::string_view::npos || !ReadFiniteText(range.substr(0, comma), low) ||
        !ReadFiniteText(range.substr(comma + 1), high) || !(low < high)) {
      return Fault(msg::kBadColorRange, ColorField::ColorRange);
    }
    read.RangeGiven = true;
    read.Low = low;
    read.High = high;
  }

  const std::string_view contours = TrimmedSpaces(fields.Contours);
  int lines = 0;
  // Nine digits at most keep the sum below 1000000000, which fits a 32-bit int. Once a character
  // is no digit, whole stays false, so signs and decimal points are refused; "12" runs through 1
  // to 12.
  bool whole = !contours.empty() && contours.size() <= 9;
  for (const char c : contours) {
    whole = whole && c >= '0' && c <= '9';
    if (whole) lines = lines * 10 + (c - '0');
  }
  if (!whole || lines > kMaxContours) return Fault(msg::kBadContours, ColorField::Contours);
  read.Contours = lines;
  read.Legend = fields.Legend;

  // With both contours and a legend set, the fault is reported on Contours. An axis, map or range
  // without a colour function is accepted.
  if (read.By == ColorBy::Surface) {
    if (read.Contours > 0) return Fault(msg::kColorNeedsColorBy, ColorField::Contours);
    if (read.Legend) return Fault(msg::kColorNeedsColorBy, ColorField::Legend);
  }
  look = read;
  return {};
}

}  // namespace isoshade
