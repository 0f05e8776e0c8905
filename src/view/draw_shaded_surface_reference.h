// In: the triangle store, the run's settings, the view state and the images.
// Out: every stored triangle shaded and drawn one at a time, in store order.
#pragma once

#include "base/render_settings.h"
#include "base/view_state.h"
#include "raster/view_images.h"
#include "surface/triangle_store.h"
#include "view/drawn_counts.h"
#include "view/progress_hook.h"

namespace isoshade {

// The shading pass in its plainest form: ShadeVertex, GridToScene and
// DrawTriangle3D (which fills through the hidden image) for each triangle,
// with the same progress calls, stopping and counts as DrawShadedSurface
// (each triangle counted by what DrawTriangle3D did with it). It is what
// the faster pass is checked against.
bool DrawShadedSurfaceReference(const TriangleStore& store, const RenderSettings& settings,
                                const ViewState& view, ViewImages& images,
                                ProgressHook progress = ProgressHook(),
                                DrawnCounts* counts = nullptr);

}  // namespace isoshade
