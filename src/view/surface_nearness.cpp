/*
 * Takes each stored triangle from grid to scene, clips it to the near plane and the picture, and
 * rasterizes the pieces into the depth buffer.
 */
#include "view/surface_nearness.h"

#include "raster/fill_triangle_depth.h"
#include "view/option_stages.h"

namespace isoshade {

void FillSurfaceNearness(const TriangleStore& store, const RenderSettings& settings,
                         const ViewState& view, const PictureOptions& options, DepthBuffer& depth) {
  const OptionStages stages(settings, view, options, depth.Width, depth.Height);
  // ClipToScreen requires corner colours, but only nearness is kept here, so these are
  // placeholders.
  const Rgb none[3] = {};
  ScreenTriangle parts[kMaxClippedTriangles];
  // The store counts its triangles from 1, so TriangleCount itself is a valid index.
  for (int k = 1; k <= store.TriangleCount; ++k) {
    const Triangle& triangle = store.At(k);
    const Vector3D at[3] = {stages.ToScene(triangle.Vertex[0]), stages.ToScene(triangle.Vertex[1]),
                            stages.ToScene(triangle.Vertex[2])};
    const int made = stages.ClipToScreen(at, none, parts);
    // One corner cut off by the near plane leaves four corners, hence two pieces; a triangle
    // wholly outside gives none.
    for (int i = 0; i < made; ++i) FillTriangleNearness(depth, parts[i]);
  }
}

}  // namespace isoshade
