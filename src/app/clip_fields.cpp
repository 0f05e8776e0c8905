/*
 * Turns the clip texts into a ClipRegion, or into tidied texts for keeping. Both paths cut a text
 * into pieces with ForEachPiece, planes first at ';' and then each plane at ','. ReadClipRegion
 * checks sphere, box, planes and formula in that order and reports the first fault, while
 * NormalClipFields refuses nothing and passes unreadable pieces through.
 */
#include "app/clip_fields.h"

#include <array>
#include <cmath>

#include "app/real_text.h"
#include "base/messages.h"
#include "formula/compile_postfix.h"
#include "formula/is_whole_expression.h"

namespace isoshade {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool Blank(std::string_view text) { return Trimmed(text).empty(); }

// Calls each(piece) for the pieces of text between separators.
template <typename Each>
void ForEachPiece(std::string_view text, char separator, Each each) {
  // An empty text still gives one empty piece, and "1,,2" gives "1", "" and "2", so callers must
  // deal with blanks themselves.
  while (true) {
    const std::size_t end = text.find(separator);
    each(text.substr(0, end));
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

// Exactly `count` numbers, or false.
bool ReadExactly(std::string_view text, double* values, int count) {
  int read = 0;
  // ReadClipNumbers accepts fewer numbers than asked for, so the count is compared as well.
  return ReadClipNumbers(text, values, count, read) && read == count;
}

}  // namespace

std::string_view ClipFieldName(ClipField field) {
  switch (field) {
    case ClipField::Sphere:
      return "Clip sphere";
    case ClipField::Box:
      return "Clip box";
    case ClipField::Planes:
      return "Clip planes";
    case ClipField::Formula:
      return "Clip G";
  }
  return {};
}

const std::string& ClipFieldText(const ClipFields& fields, ClipField field) {
  switch (field) {
    case ClipField::Sphere:
      return fields.Sphere;
    case ClipField::Box:
      return fields.Box;
    case ClipField::Planes:
      return fields.Planes;
    case ClipField::Formula:
      break;
  }
  return fields.Formula;
}

std::string_view ClipSceneKey(ClipField field) {
  switch (field) {
    case ClipField::Sphere:
      return "clip.sphere";
    case ClipField::Box:
      return "clip.box";
    case ClipField::Planes:
      return "clip.planes";
    case ClipField::Formula:
      break;
  }
  return "clip.formula";
}

std::string ClipNumberText(double value) { return ShortestRealText(value == 0.0 ? 0.0 : value); }

bool ReadClipNumbers(std::string_view text, double* values, int most, int& count) {
  count = 0;
  bool good = true;
  ForEachPiece(text, ',', [&](std::string_view piece) {
    // ForEachPiece cannot be stopped early, so the pieces after a fault are passed over here.
    if (!good) return;
    double value = 0.0;
    // The count is tested first, so a piece too many is refused before it could be written past
    // the end of values.
    if (count >= most || !ReadRealText(std::string(Trimmed(piece)), value) ||
        !std::isfinite(value)) {
      good = false;
      return;
    }
    values[count++] = value;
  });
  return good;
}

ReadClipResult ReadClipRegion(const ClipFields& fields, ClipRegion& region) {
  ClipRegion read;
  read.Caps = fields.Caps;
  if (!Blank(fields.Sphere)) {
    double v[4];
    // v holds nothing until ReadExactly succeeds, so the radius test must stay second.
    if (!ReadExactly(fields.Sphere, v, 4) || !(v[3] > 0.0)) {
      return {msg::kBadClipSphere, ClipField::Sphere};
    }
    read.HasSphere = true;
    read.Center = {v[0], v[1], v[2]};
    read.Radius = v[3];
  }
  if (!Blank(fields.Box)) {
    double v[6];
    if (!ReadExactly(fields.Box, v, 6) || !(v[0] < v[1] && v[2] < v[3] && v[4] < v[5])) {
      return {msg::kBadClipBox, ClipField::Box};
    }
    read.HasBox = true;
    // The text pairs the ends by axis: "-1,1,-2,2,-3,3" gives Low (-1, -2, -3) and High (1, 2, 3).
    read.Low = {v[0], v[2], v[4]};
    read.High = {v[1], v[3], v[5]};
  }
  std::string_view planeFault;
  ForEachPiece(fields.Planes, ';', [&](std::string_view piece) {
    // Blank pieces add no plane, so a trailing ';' is allowed, and the first fault is the one
    // reported.
    if (!planeFault.empty() || Blank(piece)) return;
    double v[4];
    if (!ReadExactly(piece, v, 4) || (v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0)) {
      planeFault = msg::kBadClipPlane;
      return;
    }
    // Keeps the index below inside Planes. It comes after the number check, so a malformed plane
    // beyond the limit is reported as malformed.
    if (read.PlaneCount == kMaxClipPlanes) {
      planeFault = msg::kTooManyClipPlanes;
      return;
    }
    read.Planes[static_cast<std::size_t>(read.PlaneCount++)] = ClipPlane{v[0], v[1], v[2], v[3]};
  });
  if (!planeFault.empty()) return {planeFault, ClipField::Planes};
  if (!Blank(fields.Formula)) {
    PostfixProgram program;
    std::string_view message = CompilePostfix(fields.Formula, program);
    // A text such as 'sqrt(x)5y' can compile without being one whole expression, so this is tested
    // separately.
    if (message.empty() && !IsWholeExpression(program)) message = msg::kEvalBadExpression;
    if (!message.empty()) return {message, ClipField::Formula};
    read.Formula = fields.Formula;
  }
  // The caller's region is written only here, after every check has passed.
  region = std::move(read);
  return {};
}

ClipFields NormalClipFields(const ClipFields& fields) {
  auto normal = [](std::string_view text) {
    std::string out;
    bool first = true;
    ForEachPiece(text, ',', [&](std::string_view piece) {
      if (!first) out += ',';
      first = false;
      const std::string trimmed(Trimmed(piece));
      double value = 0.0;
      out += ReadRealText(trimmed, value) && std::isfinite(value) ? ClipNumberText(value) : trimmed;
    });
    return Blank(text) ? std::string() : out;
  };
  ClipFields out = fields;
  out.Sphere = normal(fields.Sphere);
  out.Box = normal(fields.Box);
  out.Planes.clear();
  ForEachPiece(fields.Planes, ';', [&](std::string_view piece) {
    // Only kept planes are joined: "1,0,0,1;;0,1,0,2;" becomes "1,0,0,1;0,1,0,2".
    if (Blank(piece)) return;
    if (!out.Planes.empty()) out.Planes += ';';
    out.Planes += normal(piece);
  });
  return out;
}

}  // namespace isoshade
