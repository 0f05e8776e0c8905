// Draws a scene as the desktop program draws it once the scene is in its
// panel: the surface colour set, then the Start command on the fields with
// the scene's picture options. A picture option's text that does not read
// gives ReadPictureOptions' message (naming the field), and nothing is
// drawn.
#pragma once

#include "app/engine_context.h"
#include "app/scene.h"
#include "app/start_pipeline.h"

namespace isoshade {

StartResult RunScene(const Scene& scene, EngineContext& context,
                     ProgressHook progress = ProgressHook());

}  // namespace isoshade
