// In: the triangle store, the run's settings, the view state, the picture
// options, the images and (for Depth) a depth buffer of the picture's size,
// cleared. Out: every stored triangle shaded with the options and drawn, in
// store order; progress reported as DrawShadedSurface reports it.
#pragma once

#include <span>

#include "base/picture_options.h"
#include "base/render_settings.h"
#include "base/view_state.h"
#include "raster/depth_buffer.h"
#include "raster/view_images.h"
#include "surface/triangle_store.h"
#include "view/drawn_counts.h"
#include "view/progress_hook.h"
#include "view/vertex_coloring.h"

namespace isoshade {

// The vertex colours take the options' two-sided colour and ambient light
// (OptionStages::VertexColor). Without Depth the triangles are filled as
// the plain pass fills them (FillTriangle: painted in order, whole or not at all), so with all
// options off this draws what DrawShadedSurface draws. With Depth every
// triangle is cut at the near plane and around the picture
// (OptionStages::ClipToScreen) and filled with the depth test
// (FillTriangleDepth) into images.Image and `depth`; MemoryImage is not
// used. The surface colour is read afresh for every triangle. Exactly the
// pixels of DrawShadedSurfaceWithOptionsReference (held equal by
// tests/view/draw_with_options_reference_test.cpp).
bool DrawShadedSurfaceWithOptions(const TriangleStore& store, const RenderSettings& settings,
                                  const ViewState& view, const PictureOptions& options,
                                  ViewImages& images, DepthBuffer& depth,
                                  ProgressHook progress = ProgressHook());

// The same, and with Depth the patches (FindSaddlePatches, in grid units
// like the store) drawn after the whole store the same way, before the last
// progress call; a pass stopped by the hook draws none. Without Depth the
// patches are not drawn. With `counts`, the stored triangles drawn and
// left out are counted as DrawShadedSurface counts them; with Depth every
// one is drawn (clipped, not left out), and the patches are not counted.
// With `look`, each vertex takes the look's colour of its value in place
// of the surface colour, and without Depth the level lines crossing each
// triangle drawn whole are drawn after it (DrawLevelSegments).
bool DrawShadedSurfaceWithOptions(const TriangleStore& store, std::span<const Triangle> patches,
                                  const RenderSettings& settings, const ViewState& view,
                                  const PictureOptions& options, ViewImages& images,
                                  DepthBuffer& depth, ProgressHook progress = ProgressHook(),
                                  DrawnCounts* counts = nullptr,
                                  const VertexColoring* look = nullptr);

}  // namespace isoshade
