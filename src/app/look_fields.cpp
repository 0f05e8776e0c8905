/*
 * Turns the texts and ticks that set a picture's look into options, or names the first field that
 * cannot be read along with its message.
 */
#include "app/look_fields.h"

#include "base/messages.h"

namespace isoshade {

namespace {

// "ALFA,BETA", or nothing at all for no second light.
bool ReadLight2(std::string_view text, bool& on, double& alfa, double& beta) {
  text = TrimmedSpaces(text);
  on = !text.empty();
  if (!on) return true;
  // "30,45" gives alfa 30 and beta 45; "30" alone is refused.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  return ReadFiniteText(text.substr(0, comma), alfa) &&
         ReadFiniteText(text.substr(comma + 1), beta);
}

}  // namespace

std::string_view LookFieldName(LookField field) {
  switch (field) {
    case LookField::Specular:
      return "Specular";
    case LookField::Light2:
      return "Light 2";
  }
  return {};
}

const std::string& LookFieldText(const PictureFields& fields, LookField field) {
  return field == LookField::Specular ? fields.Specular : fields.Light2;
}

// Both texts are read into locals first, so a bad one leaves options untouched.
ReadLookResult ReadLookOptions(const PictureFields& fields, PictureOptions& options) {
  double specular = 0.0;
  // The negated range would refuse NaN too, which a pair of plain < and > tests would let through.
  if (!ReadFiniteText(fields.Specular, specular) ||
      !(specular >= 0.0 && specular <= kMaxShininess)) {
    return {msg::kBadSpecular, LookField::Specular};
  }
  bool secondLight = false;
  double alfa = 0.0;
  double beta = 0.0;
  if (!ReadLight2(fields.Light2, secondLight, alfa, beta)) {
    return {msg::kBadLight2, LookField::Light2};
  }
  options.Specular = specular;
  options.SecondLight = secondLight;
  // Zeroed without a second light, so that angles from an earlier read do not linger.
  options.AlfaLight2 = secondLight ? alfa : 0.0;
  options.BetaLight2 = secondLight ? beta : 0.0;
  options.Axes = fields.Axes;
  options.Box = fields.Box;
  return {};
}

}  // namespace isoshade
