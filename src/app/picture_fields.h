// The picture options as the control panel and the command line hold them:
// three check boxes, the back colour and three texts. In: those. Out: the
// PictureOptions, or a message naming the field at fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/clip_fields.h"
#include "app/color_fields.h"
#include "base/picture_options.h"
#include "base/rgb.h"

namespace isoshade {

struct PictureFields {
  bool Depth = false;
  bool TwoSided = false;
  Rgb BackColor = kDefaultBackColor;
  std::string Ambient = "0";  // per cent, 0 to 100
  std::string Size = "500";   // "W" or "WxH"
  std::string Smooth = "1";   // 1 to 4
  bool Exact = false;
  ClipFields Clip;  // the clip region's texts; empty: nothing clipped
  // The look of the light and the lines drawn with the surface, read by
  // ReadLookOptions (app/look_fields.h).
  std::string Specular = "0";  // the highlight's shininess, 0 to 10000; 0 for none
  std::string Light2;          // the second light's angles "ALFA,BETA", degrees; "" for none
  bool Axes = false;
  bool Box = false;
  // Colour by a function, level lines and a legend, read by
  // ReadColorOptions (app/color_fields.h).
  ColorFields Color;

  friend bool operator==(const PictureFields&, const PictureFields&) = default;
};

// The text fields, in the order they are read.
enum class PictureField { Ambient, Size, Smooth };

// The look's text fields (app/look_fields.h).
enum class LookField : int;

// The field's caption on the panel: "Ambient", "Size", "Smooth".
std::string_view PictureFieldName(PictureField field);

struct ReadPictureResult {
  std::string_view Message;                    // empty when every field was read
  PictureField Field = PictureField::Ambient;  // the field at fault; only with a message
  // The fault lies in the clip region's texts, in field Clip (Field is then
  // not looked at).
  bool InClip = false;
  ClipField Clip = ClipField::Sphere;
  // Set instead when the field at fault is one of the look's.
  std::optional<LookField> Look = std::nullopt;
  // Set instead when the field at fault is one of the colour's; a colour
  // formula that does not compile brings the compiler's message and place
  // (ReadColorResult's FormulaMessage and FormulaPosition).
  std::optional<ColorField> Color = std::nullopt;
  std::string_view ColorFormulaMessage = {};
  int ColorFormulaPosition = 0;
};

// Ambient: a number as the panel's other numbers are written (ParseReal),
// 0 to 100, stored as a share 0..1. Size: "W" or "WxH" (x or X, no spaces
// inside), whole numbers 16 to 8000; "W" is a square. Smooth: a whole
// number 1 to 4, and each side times it at most 16000 (reported on Smooth).
// Leading and trailing spaces are allowed. Then the clip region's texts
// (ReadClipRegion), the look's fields (ReadLookOptions) and the colour's
// (ReadColorOptions). On a message `options` is left as it was.
ReadPictureResult ReadPictureOptions(const PictureFields& fields, PictureOptions& options);

// The text without the spaces before and after it, as the fields are read.
std::string_view TrimmedSpaces(std::string_view text);

// A finite number as ParseReal reads the panel's numbers, spaces around it
// allowed, finite also once rounded to a double; false otherwise.
bool ReadFiniteText(std::string_view text, double& value);

}  // namespace isoshade
