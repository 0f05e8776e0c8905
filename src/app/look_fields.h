// The look of the light and the lines drawn with the surface, as texts and
// check boxes in PictureFields: Specular, Light 2, Axes and Box. In: those.
// Out: the PictureOptions' highlight, second light, axes and box, or a
// message naming the field at fault.
#pragma once

#include <string>
#include <string_view>

#include "app/picture_fields.h"
#include "base/picture_options.h"

namespace isoshade {

// The text fields, in the order they are read.
enum class LookField : int { Specular, Light2 };

// The field's caption: "Specular", "Light 2".
std::string_view LookFieldName(LookField field);

// The text of a field in the fields.
const std::string& LookFieldText(const PictureFields& fields, LookField field);

struct ReadLookResult {
  std::string_view Message;               // empty when every field was read
  LookField Field = LookField::Specular;  // the field at fault; only with a message
};

// Specular: a number (ParseReal) from 0 to kMaxShininess. Light 2: empty
// for no second light, or two finite numbers with a comma between them,
// the light's horizontal and vertical angle in degrees. Leading and
// trailing spaces are allowed. On a message `options` is left as it was.
// ReadPictureOptions reads them after its own fields.
ReadLookResult ReadLookOptions(const PictureFields& fields, PictureOptions& options);

}  // namespace isoshade
