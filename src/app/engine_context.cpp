/*
 * Gives a fresh context its surface colour and sizes its visible and hidden images.
 */
#include "app/engine_context.h"

namespace isoshade {

void PrepareViewWindow(EngineContext& context) {
  context.View.Surface = Rgb{10, 150, 255};
  SetupImage(context.Images, kPictureSide, kPictureSide);
  SetupMemoryImage(context.Images, kPictureSide, kPictureSide);
}

}  // namespace isoshade
