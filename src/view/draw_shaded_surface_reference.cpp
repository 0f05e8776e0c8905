/*
 * Runs the store through one plain loop: each triangle's normals become colours, its grid vertices
 * become scene points, and the fate that DrawTriangle3D returns goes into the tally.
 */
#include "view/draw_shaded_surface_reference.h"

#include "base/rgb.h"
#include "view/draw_shaded_surface.h"
#include "view/draw_triangle_3d.h"
#include "view/grid_to_scene.h"
#include "view/shade_vertex.h"

namespace isoshade {

bool DrawShadedSurfaceReference(const TriangleStore& store, const RenderSettings& settings,
                                const ViewState& view, ViewImages& images, ProgressHook progress,
                                DrawnCounts* counts) {
  DrawnCounts unused;
  // With no counts given the tally goes to a local, so the loop needs no null test.
  DrawnCounts& tally = counts != nullptr ? *counts : unused;
  tally = DrawnCounts();
  const int count = store.TriangleCount;
  for (int k = 1; k <= count; ++k) {
    const Triangle& triangle = store.At(k);
    const Rgb c1 = ShadeVertex(view, triangle.Normal[0]);
    const Rgb c2 = ShadeVertex(view, triangle.Normal[1]);
    const Rgb c3 = ShadeVertex(view, triangle.Normal[2]);
    const Vector3D w1 = GridToScene(view, settings, triangle.Vertex[0]);
    const Vector3D w2 = GridToScene(view, settings, triangle.Vertex[1]);
    const Vector3D w3 = GridToScene(view, settings, triangle.Vertex[2]);
    Count(tally, DrawTriangle3D(view, images, w1, w2, w3, c1, c2, c3));
    // With 250 triangles progress hears 100 and 200 here, then 250 from the final return.
    if (k % kTrianglesPerProgressStep == 0 && !progress(k, count)) return false;
  }
  return progress(count, count);
}

}  // namespace isoshade
