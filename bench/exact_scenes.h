// Gallery scenes drawn both ways for the exact view's benchmark and its
// pictures: the Start command at the scene's own grid points, and the
// exact picture of the same fields (PrepareView, the compiled formula,
// DrawExactPicture on both cores, a smoothed picture averaged down).
#pragma once

#include <memory>
#include <string>

#include "app/draw_picture.h"
#include "app/engine_context.h"
#include "app/picture_fields.h"
#include "app/read_scene.h"
#include "app/run_scene.h"
#include "app/start_pipeline.h"
#include "formula/compile_postfix.h"
#include "raster/average_blocks.h"
#include "trace/draw_exact_picture.h"

namespace isoshade::bench {

#ifndef ISOSHADE_GALLERY_DIR
#define ISOSHADE_GALLERY_DIR "gallery"
#endif

// The scene of gallery/NAME.toml; "default" is the panel's default surface.
inline bool LoadGalleryScene(const std::string& name, Scene& scene) {
  if (name == "default") {
    scene = Scene{};
    scene.Name = "default surface";
    return true;
  }
  const SceneReadResult read =
      ReadSceneFile(std::string(ISOSHADE_GALLERY_DIR) + "/" + name + ".toml", scene);
  return read.Message.empty();
}

inline PictureOptions SceneOptions(const Scene& scene) {
  PictureOptions options;
  ReadPictureOptions(scene.Picture, options);
  return options;
}

// The scene's picture options for the lattice: a scene that the gallery
// draws exact is timed against its own Start, so Exact is left out.
inline PictureOptions LatticeOptions(const Scene& scene) {
  PictureOptions options = SceneOptions(scene);
  options.Exact = false;
  return options;
}

// The Start command on the scene's fields (both cores draw, as the command
// line's render does).
inline StartResult RunLattice(const Scene& scene, EngineContext& context) {
  context.View.Surface = scene.Color;
  return RunStartPipeline(scene.Fields, LatticeOptions(scene), context, ProgressHook(),
                          PassForm::Banded);
}

// The mesh view's drawing of the triangles a Start kept, without building
// them again (the lattice view's drag frame, the view unchanged).
inline bool RedrawLattice(const Scene& scene, EngineContext& context) {
  const PictureOptions options = LatticeOptions(scene);
  if (!PreparePicture(context, options).empty()) return false;
  if (!SetUpPictureMapping(context, options).empty()) return false;
  return DrawPicture(context, options, ProgressHook(), PassForm::Banded);
}

// The exact picture of the fields a Start has read into the context (with
// a pixel step, a coarse frame).
inline ExactOutcome RunExact(const Scene& scene, EngineContext& context, ExactScratch& scratch,
                             ExactCores cores = ExactCores::Two, int pixelStep = 1) {
  const PictureOptions options = SceneOptions(scene);
  ExactOutcome outcome;
  if (!PrepareView(context, options).empty()) return outcome;
  PostfixProgram program;
  if (!CompilePostfix(context.Settings.Formula, program, context.Formula).empty()) return outcome;
  ViewImages& drawn = DrawnImages(context, options);
  outcome = DrawExactPicture(program, context.Settings, context.View, options, drawn, scratch,
                             ProgressHook(), cores, pixelStep);
  if (options.Smooth > 1) AverageBlocks(drawn.Image, options.Smooth, context.Images.Image);
  return outcome;
}

}  // namespace isoshade::bench
