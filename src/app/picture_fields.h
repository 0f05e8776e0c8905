// The picture options as the control panel and the command line hold them:
// three check boxes, the back colour and three texts. In: those. Out: the
// PictureOptions, or a message naming the field at fault.
#pragma once

#include <string>
#include <string_view>

#include "app/look_fields.h"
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
  // Colour by a function: read apart, by ReadLookOptions.
  LookFields Look;

  friend bool operator==(const PictureFields&, const PictureFields&) = default;
};

// The text fields, in the order they are read.
enum class PictureField { Ambient, Size, Smooth };

// The field's caption on the panel: "Ambient", "Size", "Smooth".
std::string_view PictureFieldName(PictureField field);

struct ReadPictureResult {
  std::string_view Message;                    // empty when every field was read
  PictureField Field = PictureField::Ambient;  // the field at fault; only with a message
};

// Ambient: a number as the panel's other numbers are written (ParseReal),
// 0 to 100, stored as a share 0..1. Size: "W" or "WxH" (x or X, no spaces
// inside), whole numbers 16 to 8000; "W" is a square. Smooth: a whole
// number 1 to 4, and each side times it at most 16000 (reported on Smooth).
// Leading and trailing spaces are allowed. On a message `options` is left
// as it was.
ReadPictureResult ReadPictureOptions(const PictureFields& fields, PictureOptions& options);

}  // namespace isoshade
