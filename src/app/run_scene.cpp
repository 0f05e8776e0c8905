#include "app/run_scene.h"

#include "app/picture_fields.h"

namespace isoshade {

StartResult RunScene(const Scene& scene, EngineContext& context, ProgressHook progress) {
  PictureOptions options;
  const ReadPictureResult picture = ReadPictureOptions(scene.Picture, options);
  if (!picture.Message.empty()) {
    StartResult result;
    result.Message = picture.Message;  // the message names the field
    return result;
  }
  const ReadLookResult look = ReadLookOptions(scene.Picture.Look, options.Look);
  if (!look.Message.empty()) {
    StartResult result;
    result.Message = look.Message;  // the message names the field
    return result;
  }
  context.View.Surface = scene.Color;
  // Default options draw the 500 x 500 picture of the stages without any
  // option, byte for byte, sized back to 500 x 500 after a larger scene.
  return RunStartPipeline(scene.Fields, options, context, std::move(progress));
}

}  // namespace isoshade
