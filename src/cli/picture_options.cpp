#include "cli/picture_options.h"

namespace isoshade::cli {

void AddPictureOptions(CLI::App& command, PictureOptionTexts& options) {
  PictureFields& fields = options.Fields;
  command.add_flag("--depth", fields.Depth,
                   "depth-correct picture: every pixel shows the nearest surface");
  command.add_flag("--two-sided", fields.TwoSided,
                   "the side where F falls takes the back colour (default 255,160,40)");
  command.add_option("--back-color", options.BackColor,
                     "back colour as R,G,B (0 to 255 each); turns on --two-sided");
  command
      .add_option("--ambient", fields.Ambient,
                  "share of its colour an unlit part keeps, per cent (0 to 100)")
      ->capture_default_str();
  command.add_option("--size", fields.Size, "picture size: W or WxH pixels (16 to 8000 each)")
      ->capture_default_str();
  command
      .add_option("--smooth", fields.Smooth,
                  "smoothing: draw N x N times larger and average (1 to 4; size x N <= 16000)")
      ->capture_default_str();
}

std::vector<std::string> PictureValueOptions() {
  return {"--back-color", "--ambient", "--size", "--smooth"};
}

std::string OptionForPictureField(PictureField field) {
  switch (field) {
    case PictureField::Ambient:
      return "--ambient";
    case PictureField::Size:
      return "--size";
    case PictureField::Smooth:
      return "--smooth";
  }
  return {};
}

}  // namespace isoshade::cli
