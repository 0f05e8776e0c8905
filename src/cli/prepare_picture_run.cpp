/*
 * Turns parsed options into a ready context in a fixed order: scene values, surface colour,
 * picture options, then the window, which needs the picture's final size. The first step that
 * fails writes its message and ends the run with its status.
 */
#include "cli/prepare_picture_run.h"

#include <ostream>
#include <string>

#include "app/read_rgb.h"

namespace isoshade::cli {

int PreparePictureRun(PanelOptions& panel, PictureOptionTexts& pictureTexts,
                      std::string_view prefix, EngineContext& context, PictureOptions& picture,
                      std::ostream& err) {
  PictureFields scenePicture;
  const std::string sceneMessage = ApplyScene(panel, nullptr, nullptr, &scenePicture);
  if (!sceneMessage.empty()) {
    err << prefix << sceneMessage << '\n';
    return 1;
  }
  if (!panel.SceneFile.empty()) ApplyScenePicture(pictureTexts, scenePicture, panel.SceneFile);
  PrepareViewWindow(context);
  ViewState& view = context.View;
  if (!ReadRgb(panel.Color, view.Surface)) {
    err << prefix << "--color takes R,G,B with each from 0 to 255, not '" << panel.Color << "'\n";
    return 2;
  }
  int status = 0;
  const std::string pictureMessage = ReadPictureOptionTexts(pictureTexts, prefix, picture, &status);
  if (!pictureMessage.empty()) {
    // The prefix was already handed to ReadPictureOptionTexts, so none is added here.
    err << pictureMessage << '\n';
    return status;
  }
  FitWindowToPicture(panel, picture, view);
  return 0;
}

}  // namespace isoshade::cli
