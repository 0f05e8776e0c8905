/*
 * Draws the stored triangles through one lambda that takes one of two ways. With Depth, a triangle
 * is clipped into screen triangles that are filled against the depth buffer, and the patches
 * follow the store. Without it, the corners become pixels, FillTriangle fills in store order, and
 * a coloured triangle gets its level segments on top. The look's values are found by a running
 * index, so they must lie in the same order as the triangles.
 */
#include "view/draw_shaded_surface_with_options.h"

#include <utility>

#include "raster/fill_triangle.h"
#include "raster/fill_triangle_depth.h"
#include "view/draw_shaded_surface.h"
#include "view/level_segments.h"
#include "view/option_stages.h"
#include "view/shade_vertex.h"

namespace isoshade {

bool DrawShadedSurfaceWithOptions(const TriangleStore& store, std::span<const Triangle> patches,
                                  const RenderSettings& settings, const ViewState& view,
                                  const PictureOptions& options, ViewImages& images,
                                  DepthBuffer& depth, ProgressHook progress, DrawnCounts* counts,
                                  const VertexColoring* look) {
  DrawnCounts unused;
  DrawnCounts& tally = counts != nullptr ? *counts : unused;
  tally = DrawnCounts();
  const OptionStages stages(settings, view, options, images.Image.Width(), images.Image.Height());
  const int width = FillWidth(images);
  const int height = FillHeight(images);
  // Returns the triangle's fate: with Depth it is always drawn, clipped.
  // Triangle `index` (from 0: the store's, then the patches') and its
  // vertices' colours before the light.
  const auto draw = [&](const Triangle& triangle, std::size_t index) {
    const Vector3D at[3] = {stages.ToScene(triangle.Vertex[0]), stages.ToScene(triangle.Vertex[1]),
                            stages.ToScene(triangle.Vertex[2])};
    // Read anew for each triangle, since a progress call may have changed the surface colour; a
    // look replaces all three.
    Rgb surface[3] = {SurfaceColor(view), SurfaceColor(view), SurfaceColor(view)};
    // Three values per triangle: index 2 reads values 6, 7 and 8. With Depth the look must
    // therefore hold values for the patches too.
    const double* values = look != nullptr ? look->Values.data() + 3 * index : nullptr;
    if (values != nullptr) {
      for (int m = 0; m < 3; ++m) surface[m] = look->Stage->ColorOf(values[m]);
    }
    if (options.Depth) {
      const Rgb colors[3] = {stages.VertexColor(surface[0], triangle.Normal[0], at[0]),
                             stages.VertexColor(surface[1], triangle.Normal[1], at[1]),
                             stages.VertexColor(surface[2], triangle.Normal[2], at[2])};
      ScreenTriangle parts[kMaxClippedTriangles];
      const int made = stages.ClipToScreen(at, colors, parts);
      for (int i = 0; i < made; ++i) FillTriangleDepth(images.Image, depth, parts[i]);
      return TriangleFate::Drawn;
    }
    PixelPoint q[3];
    // The first corner without a pixel ends the test and leaves later entries of q unset, so
    // nothing may use q before all three pass.
    if (!stages.ToPixel(at[0], q[0]) || !stages.ToPixel(at[1], q[1]) ||
        !stages.ToPixel(at[2], q[2])) {
      return TriangleFate::AtEye;
    }
    const Rgb colors[3] = {stages.VertexColor(surface[0], triangle.Normal[0], at[0]),
                           stages.VertexColor(surface[1], triangle.Normal[1], at[1]),
                           stages.VertexColor(surface[2], triangle.Normal[2], at[2])};
    FillTriangle(images, q[0], q[1], q[2], colors[0], colors[1], colors[2]);
    const TriangleFate fate = FateOfCorners(q, width, height);
    // The segments need the filled triangle beneath them, so they come after FillTriangle and
    // before the next triangle.
    if (values != nullptr && fate == TriangleFate::Drawn) {
      DrawLevelSegments(images, q, colors, values, *look->Stage);
    }
    return fate;
  };
  const int count = store.TriangleCount;
  for (int k = 1; k <= count; ++k) {
    Count(tally, draw(store.At(k), static_cast<std::size_t>(k - 1)));
    if (k % kTrianglesPerProgressStep == 0 && !progress(k, count)) return false;
  }
  if (options.Depth) {
    // The patches carry on the store's numbering: after 500 stored triangles the first patch has
    // index 500 and its values start at 1500. Their fates are dropped, so the tally covers stored
    // triangles only.
    std::size_t index = static_cast<std::size_t>(count);
    for (const Triangle& patch : patches) draw(patch, index++);
  }
  return progress(count, count);
}

bool DrawShadedSurfaceWithOptions(const TriangleStore& store, const RenderSettings& settings,
                                  const ViewState& view, const PictureOptions& options,
                                  ViewImages& images, DepthBuffer& depth, ProgressHook progress) {
  return DrawShadedSurfaceWithOptions(store, {}, settings, view, options, images, depth,
                                      std::move(progress));
}

}  // namespace isoshade
