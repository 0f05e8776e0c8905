// The picture options of `render` on the command line: --depth,
// --two-sided, --back-color R,G,B (which also turns on two-sided colour),
// --ambient P, --size W|WxH, --smooth N and --exact, the clip region:
// --clip-sphere X,Y,Z,R, --clip-box X1,X2,Y1,Y2,Z1,Z2, --clip-plane A,B,C,D
// (repeatable), --clip G and --caps, the look: --specular SHININESS,
// --light2 ALFA,BETA, --axes and --box, and the colour: --color-by,
// --color-axis, --colormap, --color-range, --legend and --contours. Texts
// are read by ReadPictureOptions, as the control panel reads its fields.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/picture_fields.h"
#include "base/view_state.h"
#include "cli/panel_options.h"

namespace isoshade::cli {

struct PictureOptionTexts {
  PictureFields Fields;
  std::string BackColor;  // empty: not given
  // Filled by AddPictureOptions, to tell the options given.
  CLI::Option* DepthOption = nullptr;
  CLI::Option* TwoSidedOption = nullptr;
  CLI::Option* AmbientOption = nullptr;
  CLI::Option* SizeOption = nullptr;
  CLI::Option* SmoothOption = nullptr;
  CLI::Option* ExactOption = nullptr;
  CLI::Option* ClipSphereOption = nullptr;
  CLI::Option* ClipBoxOption = nullptr;
  CLI::Option* ClipPlaneOption = nullptr;
  CLI::Option* ClipOption = nullptr;
  CLI::Option* CapsOption = nullptr;
  CLI::Option* SpecularOption = nullptr;
  CLI::Option* Light2Option = nullptr;
  CLI::Option* AxesOption = nullptr;
  CLI::Option* BoxOption = nullptr;
  CLI::Option* ColorByOption = nullptr;
  CLI::Option* ColorAxisOption = nullptr;
  CLI::Option* ColorMapOption = nullptr;
  CLI::Option* ColorRangeOption = nullptr;
  CLI::Option* LegendOption = nullptr;
  CLI::Option* ContoursOption = nullptr;
  // The scene file the options not given came from (ApplyScenePicture).
  std::string SceneFile;
};

void AddPictureOptions(CLI::App& command, PictureOptionTexts& options);

// With a scene file: every option not given takes the scene's value
// (`scene`, from ApplyScene); the back colour and two-sided colour too
// unless --back-color was given. A text of the scene's that does not read
// is then named by the file and its key.
void ApplyScenePicture(PictureOptionTexts& options, const PictureFields& scene,
                       const std::string& sceneFile);

// Reads --back-color into the fields (turning on two-sided colour), then
// every option. Returns "" and sets `picture`, or the message for standard
// error: "PREFIX--back-color takes ..." (status 2 in *status) or the
// option's message naming it and its text (status 1).
std::string ReadPictureOptionTexts(PictureOptionTexts& options, std::string_view prefix,
                                   PictureOptions& picture, int* status);

// The option of a colour field, e.g. "--contours".
std::string OptionForColorField(ColorField field);

// When y2 is derived (DeriveY2): for a picture that is not square, the
// window widened or heightened about its centre (FitSquareWindow); then y2 set from x1, x2 and y1
// for the picture's aspect (SetY2, which also sets the view state's window).
void FitWindowToPicture(PanelOptions& panel, const PictureOptions& picture, ViewState& view);

// The options above that take a value, for the argument normalizer.
std::vector<std::string> PictureValueOptions();

// The option of a text field, e.g. "--size" for PictureField::Size.
std::string OptionForPictureField(PictureField field);

// The option of a clip field, e.g. "--clip-sphere" for ClipField::Sphere.
std::string OptionForClipField(ClipField field);

}  // namespace isoshade::cli
