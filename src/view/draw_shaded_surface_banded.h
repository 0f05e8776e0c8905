// In: the triangle store, the run's settings, the view state, the images and
// scratch memory kept between passes. Out: the same picture as
// DrawShadedSurface, drawn by this thread and the helper thread together,
// and how many triangles were drawn and left out.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/render_settings.h"
#include "base/rgb.h"
#include "base/view_state.h"
#include "raster/pixel_point.h"
#include "raster/view_images.h"
#include "surface/triangle_store.h"
#include "view/drawn_counts.h"
#include "view/progress_hook.h"

namespace isoshade {

// One triangle projected and shaded, ready to be filled, with the rows it
// spans, so that a band passes over the triangles outside it at once. A
// triangle that is not drawn has MinY > MaxY and lies in no band.
struct ProjectedTriangle {
  PixelPoint Corner[3];
  Rgb Color[3];
  int MinY;
  int MaxY;
};

// Kept by the caller between passes: room for one entry per triangle,
// grown when a store is larger than any before, then reused.
struct BandedDrawScratch {
  std::vector<ProjectedTriangle> Triangles;
};

// Two phases, each shared with the helper thread when it is free: first
// every vertex is projected and shaded (chunks of triangles, each result in
// the triangle's own slot); then the picture is split into two bands of
// rows, chosen so that the rows to fill weigh about the same, and each band
// fills every triangle's part inside it in store order. A pixel lies in one
// band, so it is written by the same triangles in the same order as by the
// single pass: the picture is byte for byte DrawShadedSurface's (held equal
// by tests/view/draw_shaded_surface_banded_test.cpp, also with the helper
// taken). The surface colour is read once: nothing may change the view
// state during the pass.
//
// There is no repaint in the middle: keepGoing is asked, on this thread
// only, after each chunk of work; when it answers false the pass stops and
// returns false, leaving a partly drawn picture. counts is filled in
// either way (complete only when the pass was).
bool DrawShadedSurfaceBanded(const TriangleStore& store, const RenderSettings& settings,
                             const ViewState& view, ViewImages& images, BandedDrawScratch& scratch,
                             DrawnCounts& counts, ProgressHook keepGoing = ProgressHook());

}  // namespace isoshade
