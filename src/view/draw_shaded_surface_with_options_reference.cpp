/*
 * Draws a store of triangles with the picture options by the most direct route. Without depth, the
 * triangles are coloured and painted one after another, so order alone decides what covers what.
 * With depth, the progress hook is asked first, which fixes how many triangles take part; those
 * are clipped into one list of screen parts, and each pixel searches the whole list. Both ways
 * colour corners through the same helper and OptionStages object.
 */
#include "view/draw_shaded_surface_with_options_reference.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "raster/fill_triangle_depth.h"
#include "view/draw_shaded_surface.h"
#include "view/draw_triangle_3d.h"
#include "view/grid_to_scene.h"
#include "view/level_segments.h"
#include "view/option_stages.h"
#include "view/shade_vertex.h"

namespace isoshade {

namespace {

// A stored triangle's corners in the scene and their colours with the
// options' two-sided colour and ambient light.
// With a look, `values` are the triangle's three values.
void PlaceTriangle(const OptionStages& stages, const RenderSettings& settings,
                   const ViewState& view, const Triangle& triangle, Vector3D (&at)[3],
                   Rgb (&colors)[3], const VertexColoring* look, const double* values) {
  for (int m = 0; m < 3; ++m) {
    at[m] = GridToScene(view, settings, triangle.Vertex[m]);
    const Rgb surface = look != nullptr ? look->Stage->ColorOf(values[m]) : SurfaceColor(view);
    colors[m] = stages.VertexColor(surface, triangle.Normal[m], at[m]);
  }
}

// Each triangle owns three consecutive values, so index 2 starts at element 6. The index counts
// from 0 while the store's At counts from 1, hence the k - 1 at the callers.
const double* ValuesOf(const VertexColoring* look, std::size_t index) {
  return look != nullptr ? look->Values.data() + 3 * index : nullptr;
}

}  // namespace

bool DrawShadedSurfaceWithOptionsReference(const TriangleStore& store,
                                           const RenderSettings& settings, const ViewState& view,
                                           const PictureOptions& options, ViewImages& images,
                                           DepthBuffer& depth, ProgressHook progress) {
  return DrawShadedSurfaceWithOptionsReference(store, {}, settings, view, options, images, depth,
                                               std::move(progress));
}

bool DrawShadedSurfaceWithOptionsReference(const TriangleStore& store,
                                           std::span<const Triangle> patches,
                                           const RenderSettings& settings, const ViewState& view,
                                           const PictureOptions& options, ViewImages& images,
                                           DepthBuffer& depth, ProgressHook progress,
                                           DrawnCounts* counts, const VertexColoring* look) {
  DrawnCounts unused;
  DrawnCounts& tally = counts != nullptr ? *counts : unused;
  // The counts start from zero on each call, so a caller's earlier totals are replaced, not added
  // to.
  tally = DrawnCounts();
  const OptionStages stages(settings, view, options, images.Image.Width(), images.Image.Height());
  const int count = store.TriangleCount;
  if (!options.Depth) {
    for (int k = 1; k <= count; ++k) {
      Vector3D at[3];
      Rgb colors[3];
      const double* values = ValuesOf(look, static_cast<std::size_t>(k - 1));
      PlaceTriangle(stages, settings, view, store.At(k), at, colors, look, values);
      const TriangleFate fate =
          DrawTriangle3D(view, images, at[0], at[1], at[2], colors[0], colors[1], colors[2]);
      Count(tally, fate);
      PixelPoint q[3];
      // The segments need the pixel corners, which DrawTriangle3D does not hand back, so they are
      // found again here. A triangle left out gets no segments.
      if (values != nullptr && fate == TriangleFate::Drawn && stages.ToPixel(at[0], q[0]) &&
          stages.ToPixel(at[1], q[1]) && stages.ToPixel(at[2], q[2])) {
        DrawLevelSegments(images, q, colors, values, *look->Stage);
      }
      if (k % kTrianglesPerProgressStep == 0 && !progress(k, count)) return false;
    }
    return progress(count, count);
  }

  int drawn = count;
  bool goOn = true;
  // If the step were 100 and the store held 250 triangles, the hook would be called at 100 and
  // 200; a refusal at 200 leaves drawn at 200, as if painting had stopped there.
  for (int k = kTrianglesPerProgressStep; k <= count; k += kTrianglesPerProgressStep) {
    if (!progress(k, count)) {
      drawn = k;
      goOn = false;
      break;
    }
  }

  // Every triangle's parts in drawing order, the patches last.
  std::vector<ScreenTriangle> parts;
  // Clipping can turn one triangle into several parts or none, so only the n parts made are
  // appended. Their order in the list settles ties later.
  const auto place = [&](const Triangle& triangle, std::size_t index) {
    Vector3D at[3];
    Rgb colors[3];
    PlaceTriangle(stages, settings, view, triangle, at, colors, look, ValuesOf(look, index));
    ScreenTriangle made[kMaxClippedTriangles];
    const int n = stages.ClipToScreen(at, colors, made);
    parts.insert(parts.end(), made, made + n);
  };
  for (int k = 1; k <= drawn; ++k) place(store.At(k), static_cast<std::size_t>(k - 1));
  tally.Drawn = drawn;  // clipped, none left out
  if (goOn) {
    // The patches' values follow those of the whole store: with 10 stored triangles the first
    // patch reads elements 30 to 32.
    std::size_t index = static_cast<std::size_t>(count);
    for (const Triangle& patch : patches) place(patch, index++);
  }

  // Each pixel: the nearest covering part, the later among equals; the
  // buffer holds what was there before (cleared: nothing).
  const int width = std::min(images.Image.Width(), depth.Width);
  const int height = std::min(images.Image.Height(), depth.Height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float nearest = depth.Row(y)[x];
      const ScreenTriangle* shown = nullptr;
      EdgeWeights shownWeights{};
      for (const ScreenTriangle& part : parts) {
        const EdgeWeights w = EdgeWeightsAt(part, x, y);
        if (!w.Covers()) continue;
        const float nearness = NearnessAt(part, w);
        // Parts of nearness 0.5, 0.8 and 0.8 over a pixel that starts lower leave the third shown;
        // a strict comparison would keep the second.
        if (nearness >= nearest) {
          nearest = nearness;
          shown = &part;
          shownWeights = w;
        }
      }
      if (shown == nullptr) continue;
      depth.Row(y)[x] = nearest;
      const Rgb c = ColorAt(*shown, shownWeights);
      std::uint8_t* pixel = images.Image.Row(y) + 3 * x;
      pixel[0] = c.Blue;
      pixel[1] = c.Green;
      pixel[2] = c.Red;
    }
  }
  // A stopped pass has still painted its first triangles, but it returns false without the last
  // progress call.
  return goOn ? progress(count, count) : false;
}

}  // namespace isoshade
