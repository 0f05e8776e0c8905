#include "app/run_scene.h"

namespace isoshade {

StartResult RunScene(const Scene& scene, EngineContext& context, ProgressHook progress) {
  context.View.SurfaceRed = scene.Color.Red;
  context.View.SurfaceGreen = scene.Color.Green;
  context.View.SurfaceBlue = scene.Color.Blue;
  return RunStartPipeline(scene.Fields, context, std::move(progress));
}

}  // namespace isoshade
