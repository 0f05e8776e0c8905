// What render and animate do before their pictures are drawn. In: the
// panel and picture options as parsed (with --scene, what no option beside
// it gives comes from the file), an engine context and the command's
// prefix for messages. Out: the context prepared as the view window is,
// with the surface colour; the picture options read; the 2-D window fitted
// to the picture (FitWindowToPicture). Or the status and the message for
// the error stream: a scene file's fault 1, a bad --color 2, a picture
// option as ReadPictureOptionTexts says.
#pragma once

#include <iosfwd>
#include <string_view>

#include "app/engine_context.h"
#include "base/picture_options.h"
#include "cli/panel_options.h"
#include "cli/picture_options.h"

namespace isoshade::cli {

// Returns 0 when the run can begin, else the status (the message is
// written to err).
int PreparePictureRun(PanelOptions& panel, PictureOptionTexts& pictureTexts,
                      std::string_view prefix, EngineContext& context, PictureOptions& picture,
                      std::ostream& err);

}  // namespace isoshade::cli
