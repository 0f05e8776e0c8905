// The clip region as the command line, scene files and links hold it: four
// texts and a check box. In: those. Out: the ClipRegion, or a message and
// the field at fault.
#pragma once

#include <string>
#include <string_view>

#include "base/clip_region.h"

namespace isoshade {

struct ClipFields {
  std::string Sphere;   // "X,Y,Z,R", or empty for none
  std::string Box;      // "X1,X2,Y1,Y2,Z1,Z2", or empty for none
  std::string Planes;   // "A,B,C,D" each keeping Ax+By+Cz <= D, several joined by ';'
  std::string Formula;  // G in the formula language, keeping G <= 0; empty for none
  bool Caps = false;    // draw the cut face where F < 0

  friend bool operator==(const ClipFields&, const ClipFields&) = default;
};

enum class ClipField { Sphere, Box, Planes, Formula };

// The field's caption: "Clip sphere", "Clip box", "Clip planes", "Clip G".
std::string_view ClipFieldName(ClipField field);

// The field's text, and its key in a scene file ("clip.sphere", ...).
const std::string& ClipFieldText(const ClipFields& fields, ClipField field);
std::string_view ClipSceneKey(ClipField field);

struct ReadClipResult {
  std::string_view Message;  // empty when every field was read
  ClipField Field = ClipField::Sphere;
};

// Numbers are read as the panel's unnarrowed fields are (ReadRealText),
// separated by commas, spaces around each allowed. The sphere's radius must
// be greater than 0, the box's low ends below their high ends, a plane's
// (A, B, C) not 0, at most kMaxClipPlanes planes; G must compile
// (CompilePostfix, its message) to one whole expression. Every field may
// be empty. On a message `region` is left as it was.
ReadClipResult ReadClipRegion(const ClipFields& fields, ClipRegion& region);

// The fields as a scene file keeps them: each number written as
// ShortestRealText writes the value it reads as, joined by ',' (planes by
// ';'); a piece that is no number is kept as it is, for ReadClipRegion to
// refuse. Fields read from a scene file are already in this form.
ClipFields NormalClipFields(const ClipFields& fields);

// A number as the clip's texts hold it: ShortestRealText, with -0 as 0
// (which a scene file could not tell apart).
std::string ClipNumberText(double value);

// The numbers of one text, read as ReadClipRegion reads them: false when a
// piece is no number or there are more than `most`.
bool ReadClipNumbers(std::string_view text, double* values, int most, int& count);

}  // namespace isoshade
