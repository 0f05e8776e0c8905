/*
 * Turns the engine's message texts into English explanations and finds the place in a formula that
 * a message is about. MeaningOf looks a message up in a constant table, and MeaningHeadline and
 * MeaningRest cut the text it returns at one shared split point, so the two parts always agree.
 * FormulaStop keeps no record of an earlier compile: it compiles the formula again and trusts the
 * position only if the same message comes back. The texts returned are views of string literals or
 * of the caller's own text, so nothing is allocated for them.
 */
#include "app/message_meaning.h"

#include "base/messages.h"
#include "formula/compile_postfix.h"
#include "formula/formula_scratch.h"
#include "formula/postfix_program.h"

namespace isoshade {

// The first ". " in a meaning ends its headline, so a first sentence must not contain a full stop
// followed by a space. With fewer than 17 rows the last ones would be empty, and an empty message
// would match them.
const MessageMeaning kMessageMeanings[17] = {
    {msg::kBadExpression,
     "The formula is malformed: a character, a word or a parenthesis does not fit where it "
     "stands."},
    {msg::kBadNumber,
     "A number is malformed: in the formula (such as 1..2) or in a field (such as 1,5, 1e, or "
     "a space after the digits). A field takes spaces before it, a sign, digits with at most one "
     "point, and an exponent such as 1e3 or 2.5E-4."},
    {msg::kEvalBadExpression,
     "The formula lacks an operand when it is evaluated (such as x+ or 2*)."},
    {msg::kDivisionByZero, "The formula divides by zero at a point of the grid."},
    {msg::kBadPowerBase,
     "A negative number is raised to a power that is not a whole number, at a point of the "
     "grid."},
    {msg::kBadLogArgument,
     "The logarithm of zero or of a negative number, at a point of the grid."},
    {msg::kUndefinedTangent, "The tangent of an odd multiple of pi/2, at a point of the grid."},
    {msg::kNegativeSqrt, "The square root of a negative number, at a point of the grid."},
    {msg::kBadArcsin, "arcsin of a number outside -1 to 1, at a point of the grid."},
    {msg::kBadArccos, "arccos of a number outside -1 to 1, at a point of the grid."},
    {msg::kBadFactorial, "fa of anything but a whole number from 0 to 12."},
    {msg::kFloatOverflow, "A number too large: in a field, or while the formula is evaluated."},
    {msg::kFloatDivisionByZero,
     "A division by zero in the drawing: equal bounds of the 2-D window, or such a division "
     "while evaluating."},
    {msg::kFloatInvalid, "An undefined operation while the formula is evaluated."},
    {msg::kBadNodalPoints, "No of Grid Points must be a whole number from 2 to 101."},
    {msg::kBadDefinitionSet,
     "The definition set is empty, reversed or too narrow: each lower bound must lie below "
     "its upper bound."},
    {msg::kBadResolution, "The resolution must be a whole number from 2 to 4001."},
};

std::string_view MeaningOf(std::string_view message) {
  for (const MessageMeaning& entry : kMessageMeanings) {
    // Compares the bytes, so "Chybny vyraz" from the compiler and "Chybný výraz" from the
    // evaluator find different rows.
    if (entry.Message == message) return entry.Meaning;
  }
  return {};
}

namespace {

// Where the first sentence ends: a full stop followed by a space.
std::size_t HeadlineEnd(std::string_view meaning) {
  // The space is part of the search, so the points in "1..2" or "2.5E-4" do not end the sentence.
  const std::size_t stop = meaning.find(". ");
  // The stop itself stays in the headline: "Ab. Cd." has its stop at 2 and gives 3, the index of
  // the space.
  return stop == std::string_view::npos ? meaning.size() : stop + 1;
}

}  // namespace

std::string_view MeaningHeadline(std::string_view meaning) {
  return meaning.substr(0, HeadlineEnd(meaning));
}

std::string_view MeaningRest(std::string_view meaning) {
  const std::size_t end = HeadlineEnd(meaning);
  // When anything follows, `end` is the index of the space, and + 1 steps over it: "Ab. Cd."
  // leaves "Cd.".
  return end < meaning.size() ? meaning.substr(end + 1) : std::string_view();
}

std::string_view PanelFieldTitle(PanelField field) {
  // There is no default, so a compiler that checks switches over enums can report a field added
  // without a title.
  switch (field) {
    case PanelField::EditRov:
      return "the formula";
    case PanelField::EditX1:
      return "x1 of the 2-D Scale";
    case PanelField::EditX2:
      return "x2 of the 2-D Scale";
    case PanelField::EditY1:
      return "y1 of the 2-D Scale";
    case PanelField::EditY2:
      return "y2 of the 2-D Scale";
    case PanelField::EditDefX1:
      return "x1 of the Definition Set";
    case PanelField::EditDefX2:
      return "x2 of the Definition Set";
    case PanelField::EditDefY1:
      return "y1 of the Definition Set";
    case PanelField::EditDefY2:
      return "y2 of the Definition Set";
    case PanelField::EditDefZ1:
      return "z1 of the Definition Set";
    case PanelField::EditDefZ2:
      return "z2 of the Definition Set";
    case PanelField::EditNodalPoints:
      return "No of Grid Points";
    case PanelField::EditAlfa:
      return "the Horizont. angle of the Perspective";
    case PanelField::EditBeta:
      return "the Vertical angle of the Perspective";
    case PanelField::EditAlfaLight:
      return "the Horizont. angle of the Light";
    case PanelField::EditBetaLight:
      return "the Vertical angle of the Light";
    case PanelField::EditD:
      return "Center Dist";
    case PanelField::EditParamK:
      return "the parameter K";
    case PanelField::EditParamN:
      return "the parameter N";
    case PanelField::EditParamR:
      return "the parameter R";
    case PanelField::EditParamS:
      return "the parameter S";
    case PanelField::EditParamT:
      return "the parameter T";
  }
  return {};
}

std::optional<std::size_t> FormulaStop(std::string_view formula, std::string_view message) {
  // Operands ran out only at evaluation, so the place is the end of the text and no compile is
  // needed.
  if (message == msg::kEvalBadExpression) return formula.size();
  if (message != msg::kBadExpression && message != msg::kBadNumber) return std::nullopt;
  PostfixProgram program;
  FormulaScratch scratch;
  int stop = 0;
  // A bad number may come from another panel field; the formula then compiles or fails
  // differently, and nothing is marked. A stop below 1 is no position, and the subtraction below
  // would wrap it to a huge index.
  if (CompilePostfix(formula, program, scratch, stop) != message || stop < 1) {
    return std::nullopt;
  }
  // From 1-based to 0-based: a stop of 3 gives index 2. One past the end is held to the formula's
  // length.
  return std::min(formula.size(), static_cast<std::size_t>(stop - 1));
}

}  // namespace isoshade
