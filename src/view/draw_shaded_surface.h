// In: the triangle store, the run's settings, the view state and the images.
// Out: every stored triangle shaded and drawn, in store order; progress
// reported; what was drawn and left out counted.
#pragma once

#include "base/render_settings.h"
#include "base/view_state.h"
#include "raster/view_images.h"
#include "surface/triangle_store.h"
#include "view/drawn_counts.h"
#include "view/progress_hook.h"

namespace isoshade {

inline constexpr int kTrianglesPerProgressStep = 100;

// Calls progress(k, TriangleCount) after every hundredth triangle k and once
// more at the end (also when there is no triangle), so the caller can show
// the growing picture and handle its events there. Those events may change
// the surface colour: it is read afresh for every vertex. As soon as
// progress answers false the pass stops there and returns false (the caller
// is to stop too); otherwise it returns true. Draws exactly the pixels of
// DrawShadedSurfaceReference, with the stages that stay fixed during the
// pass set up once and the fill done by FillTriangle (the two held equal by
// tests/view/draw_shaded_surface_reference_test.cpp). With `counts`, what
// was drawn and left out is counted as the pass goes (complete when the
// pass ran to the end).
bool DrawShadedSurface(const TriangleStore& store, const RenderSettings& settings,
                       const ViewState& view, ViewImages& images,
                       ProgressHook progress = ProgressHook(), DrawnCounts* counts = nullptr);

}  // namespace isoshade
