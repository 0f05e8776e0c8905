// Every message text the engine reports, in one list grouped by where it
// arises, and after it the list of those a run of the Start command can end
// with. Messages travel as string_views of these constants (empty when all
// is well), so reporting allocates nothing.
#pragma once

#include <string_view>

namespace isoshade::msg {

// Compiler (written without diacritics).
inline constexpr std::string_view kBadExpression = "Chybny vyraz";
inline constexpr std::string_view kBadNumber = "Chybne cislo";

// Evaluator (UTF-8, with diacritics).
inline constexpr std::string_view kEvalBadExpression = "Chybný výraz";
inline constexpr std::string_view kDivisionByZero = "Dělení nulou";
inline constexpr std::string_view kBadPowerBase = "Nepřípustný základ reálné mocniny";
inline constexpr std::string_view kBadLogArgument = "Nepřípustný argument logaritmu";
inline constexpr std::string_view kUndefinedTangent = "Nedefinovaný tangens";
inline constexpr std::string_view kNegativeSqrt = "Záporný argument odmocniny";
inline constexpr std::string_view kBadArcsin = "Nepřípustný argument arcsin";
inline constexpr std::string_view kBadArccos = "Nepřípustný argument arccos";
inline constexpr std::string_view kBadFactorial = "Nepřípustný argument faktoriálu";

// Arithmetic faults that no test of the language catches. The desktop
// program shows these in a box captioned with the application's title.
inline constexpr std::string_view kFloatOverflow = "Floating point overflow.";
inline constexpr std::string_view kFloatDivisionByZero = "Floating point division by zero.";
inline constexpr std::string_view kFloatInvalid = "Invalid floating point operation.";

// Settings that the fixed 101^3 grid cannot sample.
inline constexpr std::string_view kBadNodalPoints = "Pocet bodu site musi byt 2 az 101";
inline constexpr std::string_view kBadDefinitionSet = "Chybny definicni obor";

// An export resolution outside what a streamed export samples.
inline constexpr std::string_view kBadResolution = "Pocet bodu site musi byt 2 az 4001";

// The picture options (size, smoothing, ambient light) and their memory.
inline constexpr std::string_view kBadPictureSize =
    "Size must be W or WxH, each a whole number from 16 to 8000";
inline constexpr std::string_view kBadSmooth = "Smooth must be a whole number from 1 to 4";
inline constexpr std::string_view kDrawnSideTooLarge =
    "Size times Smooth must be at most 16000 pixels a side";
inline constexpr std::string_view kBadAmbient = "Ambient must be a number from 0 to 100 (per cent)";
inline constexpr std::string_view kBadSpecular =
    "Specular must be a number from 0 to 10000 (the highlight's shininess, 0 for none)";
inline constexpr std::string_view kBadLight2 =
    "Light 2 must be two angles in degrees, ALFA,BETA (empty for no second light)";
inline constexpr std::string_view kPictureTooLarge =
    "Not enough memory for a picture of this size and smoothing";
// The look: colour by a function, its map, range and level lines.
inline constexpr std::string_view kBadColorFormula =
    "Color by must be height, gradient, mean-curvature, gauss-curvature or a formula in x, y, z";
inline constexpr std::string_view kBadColorAxis = "Color axis must be x, y or z";
inline constexpr std::string_view kBadColorMap =
    "Colormap must be auto, viridis, cool-warm or lightness";
inline constexpr std::string_view kBadColorRange =
    "Color range must be LOW,HIGH with finite numbers and LOW < HIGH";
inline constexpr std::string_view kBadContours = "Contours must be a whole number from 0 to 10000";
inline constexpr std::string_view kColorNeedsColorBy =
    "Legend and Contours need a colour function (Color by)";
inline constexpr std::string_view kMeshTooLarge = "Not enough memory for a mesh of this resolution";
// Depth or Exact with the eye in the picture plane: every ray lies in the
// plane, every triangle edge on, and the picture would stay empty.
inline constexpr std::string_view kEyeInPicturePlane =
    "Center Dist is 0: the eye is in the picture plane, where Depth and Exact draw nothing; "
    "give it a distance";
// The clip region (base/clip_region.h) and its texts.
inline constexpr std::string_view kBadClipSphere =
    "Clip sphere must be X,Y,Z,R: four numbers, the radius R greater than 0";
inline constexpr std::string_view kBadClipBox =
    "Clip box must be X1,X2,Y1,Y2,Z1,Z2: six numbers, each low end below its high end";
inline constexpr std::string_view kBadClipPlane =
    "Clip plane must be A,B,C,D: four numbers, A, B and C not all 0 (keeps Ax+By+Cz <= D)";
inline constexpr std::string_view kTooManyClipPlanes = "Clip planes: at most 32";
inline constexpr std::string_view kClipRegionEmpty = "Nothing of the box lies in the clip region";
// A run that ran out of memory where no size was checked ahead.
inline constexpr std::string_view kOutOfMemory = "Not enough memory to finish";

}  // namespace isoshade::msg

namespace isoshade {

// Every message a run of the Start command can end with: the compiler's,
// the evaluator's, the arithmetic faults and the grid's, so a check of any
// run's outcome can tell a defined message from anything else. (A run with
// picture options larger than the default can also end with
// kPictureTooLarge.)
inline constexpr std::string_view kRunMessages[] = {
    msg::kBadExpression,       msg::kBadNumber,    msg::kEvalBadExpression,
    msg::kDivisionByZero,      msg::kBadPowerBase, msg::kBadLogArgument,
    msg::kUndefinedTangent,    msg::kNegativeSqrt, msg::kBadArcsin,
    msg::kBadArccos,           msg::kBadFactorial, msg::kFloatOverflow,
    msg::kFloatDivisionByZero, msg::kFloatInvalid, msg::kBadNodalPoints,
    msg::kBadDefinitionSet,
};

inline bool IsRunMessage(std::string_view message) {
  for (const std::string_view defined : kRunMessages) {
    if (message == defined) return true;
  }
  return false;
}

}  // namespace isoshade
