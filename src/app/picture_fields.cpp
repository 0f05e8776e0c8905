/*
 * Turns the panel's fields into picture options, all or nothing. Ambient, size and smoothing are
 * checked first, then the clip region, the look and the colour; the first fault ends the reading
 * and is returned with its place. Results gather in locals and in a copy of the options, so the
 * caller's options change only after the last check has passed.
 */
#include "app/picture_fields.h"

#include <cmath>
#include <utility>

#include "app/look_fields.h"
#include "app/parse_real.h"
#include "base/messages.h"

namespace isoshade {

std::string_view TrimmedSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool ReadFiniteText(std::string_view text, double& value) {
  text = TrimmedSpaces(text);
  if (text.empty()) return false;
  const ParsedReal read = ParseReal(text);
  if (read.ErrorPosition != 0) return false;
  value = static_cast<double>(read.Value);
  // A text such as "1e400" is well formed but infinite as a double, so it is refused here, when
  // value has already been overwritten.
  return std::isfinite(value);
}

namespace {

// Decimal digits only, at most 9 of them (so no overflow); false otherwise.
bool ReadWhole(std::string_view text, int& value) {
  if (text.empty() || text.size() > 9) return false;
  int result = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  value = result;
  return true;
}

bool ReadSide(std::string_view text, int& side) {
  return ReadWhole(text, side) && side >= kMinPictureSide && side <= kMaxPictureSide;
}

bool ReadSize(std::string_view text, int& width, int& height) {
  // "800x600" splits into "800" and "600". In "800x600x2" the second part is "600x2", which
  // ReadWhole refuses at its "x".
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) {
    if (!ReadSide(text, width)) return false;
    height = width;
    return true;
  }
  return ReadSide(text.substr(0, cross), width) && ReadSide(text.substr(cross + 1), height);
}

}  // namespace

std::string_view PictureFieldName(PictureField field) {
  switch (field) {
    case PictureField::Ambient:
      return "Ambient";
    case PictureField::Size:
      return "Size";
    case PictureField::Smooth:
      return "Smooth";
  }
  return {};
}

ReadPictureResult ReadPictureOptions(const PictureFields& fields, PictureOptions& options) {
  const ParsedReal ambient = ParseReal(TrimmedSpaces(fields.Ambient));
  // The position is tested as well as the range because a malformed text still brings a value:
  // "50x" gives 50.
  if (ambient.ErrorPosition != 0 || !(ambient.Value >= 0.0L && ambient.Value <= 100.0L)) {
    return {msg::kBadAmbient, PictureField::Ambient};
  }
  int width = 0;
  int height = 0;
  if (!ReadSize(TrimmedSpaces(fields.Size), width, height)) {
    return {msg::kBadPictureSize, PictureField::Size};
  }
  int smooth = 0;
  if (!ReadWhole(TrimmedSpaces(fields.Smooth), smooth) || smooth < 1 || smooth > kMaxSmooth) {
    return {msg::kBadSmooth, PictureField::Smooth};
  }
  // With sides up to 8000 and smooth up to 4 the product is at most 32000, well within an int.
  // 8000 at 2 passes, 6000 at 3 (18000) does not.
  if (width * smooth > kMaxDrawnSide || height * smooth > kMaxDrawnSide) {
    return {msg::kDrawnSideTooLarge, PictureField::Smooth};
  }
  ClipRegion clip;
  const ReadClipResult clipRead = ReadClipRegion(fields.Clip, clip);
  if (!clipRead.Message.empty()) {
    // Ambient only fills the slot here; InClip tells the caller to look at Clip instead.
    ReadPictureResult result{clipRead.Message, PictureField::Ambient};
    result.InClip = true;
    result.Clip = clipRead.Field;
    return result;
  }
  // The copy starts from the caller's options, so whatever the look and colour readers leave alone
  // keeps its present value.
  PictureOptions look = options;
  if (const ReadLookResult read = ReadLookOptions(fields, look); !read.Message.empty()) {
    ReadPictureResult result{read.Message, PictureField::Ambient};
    result.Look = read.Field;
    return result;
  }
  if (const ReadColorResult read = ReadColorOptions(fields.Color, look.Color);
      !read.Message.empty()) {
    ReadPictureResult result{read.Message, PictureField::Ambient};
    result.Color = read.Field;
    result.ColorFormulaMessage = read.FormulaMessage;
    result.ColorFormulaPosition = read.FormulaPosition;
    return result;
  }
  // This must come before the single assignments below, which it would otherwise overwrite with
  // the old values.
  options = look;
  options.Depth = fields.Depth;
  options.TwoSided = fields.TwoSided;
  options.BackColor = fields.BackColor;
  options.Ambient = static_cast<double>(ambient.Value) / 100.0;
  options.Width = width;
  options.Height = height;
  options.Smooth = smooth;
  options.Exact = fields.Exact;
  options.Clip = std::move(clip);
  return {};
}

}  // namespace isoshade
