// In: the triangle store and the patches drawn after it (grid units), the
// run's settings and view state, and what the surface is coloured by.
// Out: the colour function's value at every vertex (three per triangle,
// the store's in store order, then the patches'; NaN where it has none),
// the range seen and how many vertices had no value (with the colour
// formula's first message). Height and C exactly at the vertex; |grad F|
// and the curvatures from F's forward differentiation there.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "surface/triangle_store.h"
#include "trace/color_value.h"
#include "view/color_stage.h"

namespace isoshade {

struct StoreValues {
  SeenRange Seen;
  long long NoValue = 0;
  std::string_view Failure;
};

// The values found lately, by vertex: a vertex is shared by some six
// triangles, mostly near each other in store order, so a small table
// keyed by the vertex's place finds most of them again. A value depends
// on the vertex alone, so the table changes no value, only the time.
struct VertexValueCache {
  struct Entry {
    Vector3D Vertex;  // grid units
    double Value = 0.0;
    std::string_view Failure;
    bool HasValue = false;
    unsigned Run = 0;  // the run that found it; others are empty
  };
  static constexpr std::size_t kSize = std::size_t{1} << 14;
  std::array<Entry, kSize> Entries{};
  unsigned Run = 0;
};

// `values` is resized (its memory kept between runs of the same size).
StoreValues StoreColorValues(const TriangleStore& store, std::span<const Triangle> patches,
                             const RenderSettings& settings, const ViewState& view,
                             const ColorSource& source, JetScratch& scratch,
                             VertexValueCache& cache, std::vector<double>& values);

}  // namespace isoshade
