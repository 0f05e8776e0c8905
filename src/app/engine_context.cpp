/*
 * Gives a context its starting surface colour and two square images of the same size.
 */
#include "app/engine_context.h"

namespace isoshade {

void PrepareViewWindow(EngineContext& context) {
  context.View.SurfaceRed = 10;
  context.View.SurfaceGreen = 150;
  context.View.SurfaceBlue = 255;
  SetupImage(context.Images, kPictureSide, kPictureSide);
  SetupMemoryImage(context.Images, kPictureSide, kPictureSide);
}

}  // namespace isoshade
