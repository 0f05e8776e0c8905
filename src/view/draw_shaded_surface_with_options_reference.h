// In: as DrawShadedSurfaceWithOptions. Out: the same picture, found the
// plain way: without Depth one triangle at a time through DrawTriangle3D;
// with Depth by brute force, each pixel taking the nearest of all triangles
// that cover its centre (the later one among equals).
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

// With Depth the progress calls come first, at the same points as in the
// fast pass (so a stop at triangle k draws triangles 1..k), and the picture
// is drawn after them; the surface colour is read once per triangle then.
// The depth buffer is filled with the nearness of what each pixel shows.
// Costs pixels x triangles: for tests on small pictures.
bool DrawShadedSurfaceWithOptionsReference(const TriangleStore& store,
                                           const RenderSettings& settings, const ViewState& view,
                                           const PictureOptions& options, ViewImages& images,
                                           DepthBuffer& depth,
                                           ProgressHook progress = ProgressHook());

// The same with the patches after the store, as the fast pass draws them:
// with Depth their parts join the brute force after the store's (when the
// hook did not stop the pass); without Depth they are not drawn. counts as
// the fast pass counts them; `look` as the fast pass takes it.
bool DrawShadedSurfaceWithOptionsReference(
    const TriangleStore& store, std::span<const Triangle> patches, const RenderSettings& settings,
    const ViewState& view, const PictureOptions& options, ViewImages& images, DepthBuffer& depth,
    ProgressHook progress = ProgressHook(), DrawnCounts* counts = nullptr,
    const VertexColoring* look = nullptr);

}  // namespace isoshade
