#include "view/draw_shaded_surface.h"

#include <cstdint>

#include "raster/fill_triangle.h"
#include "raster/pixel_point.h"
#include "view/shade_vertex.h"
#include "view/vertex_stages.h"

namespace isoshade {

bool DrawShadedSurface(const TriangleStore& store, const RenderSettings& settings,
                       const ViewState& view, ViewImages& images, ProgressHook progress,
                       DrawnCounts* counts) {
  DrawnCounts unused;
  DrawnCounts& tally = counts != nullptr ? *counts : unused;
  tally = DrawnCounts();
  const VertexStages stages(settings, view);
  const int width = FillWidth(images);
  const int height = FillHeight(images);
  const int count = store.TriangleCount;
  for (int k = 1; k <= count; ++k) {
    const Triangle& triangle = store.At(k);
    // A triangle with a corner that has no pixel is left out whole, and so
    // is one past the picture's edge (FillTriangle would draw nothing of
    // it); their colours would not be used.
    PixelPoint q[3];
    const TriangleFate fate = FateOnPicture(stages, triangle, width, height, q);
    Count(tally, fate);
    if (fate == TriangleFate::Drawn) {
      const double b1 = stages.Brightness(triangle.Normal[0]);
      const double b2 = stages.Brightness(triangle.Normal[1]);
      const double b3 = stages.Brightness(triangle.Normal[2]);
      // The colour is read here, for every triangle: the progress call may
      // have changed it.
      const Rgb surface = SurfaceColor(view);
      FillTriangle(images, q[0], q[1], q[2], Scaled(surface, b1), Scaled(surface, b2),
                   Scaled(surface, b3));
    }
    if (k % kTrianglesPerProgressStep == 0 && !progress(k, count)) return false;
  }
  return progress(count, count);
}

}  // namespace isoshade
