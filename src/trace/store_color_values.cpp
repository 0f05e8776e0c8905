#include "trace/store_color_values.h"

#include <limits>

#include "view/grid_to_scene.h"

namespace isoshade {

StoreValues StoreColorValues(const TriangleStore& store, std::span<const Triangle> patches,
                             const RenderSettings& settings, const ViewState& view,
                             const ColorSource& source, JetScratch& scratch,
                             std::vector<double>& values) {
  StoreValues outcome;
  const std::size_t count = static_cast<std::size_t>(store.TriangleCount);
  values.resize(3 * (count + patches.size()));
  const auto place = [&](const Triangle& triangle, std::size_t index) {
    for (int m = 0; m < 3; ++m) {
      double value = std::numeric_limits<double>::quiet_NaN();
      std::string_view failure;
      if (ColorValueAt(source, GridToScene(view, settings, triangle.Vertex[m]), scratch, value,
                       &failure)) {
        outcome.Seen.Add(value);
      } else {
        value = std::numeric_limits<double>::quiet_NaN();
        ++outcome.NoValue;
        if (outcome.Failure.empty()) outcome.Failure = failure;
      }
      values[3 * index + static_cast<std::size_t>(m)] = value;
    }
  };
  for (std::size_t k = 0; k < count; ++k) place(store.At(static_cast<int>(k) + 1), k);
  for (std::size_t i = 0; i < patches.size(); ++i) place(patches[i], count + i);
  return outcome;
}

}  // namespace isoshade
