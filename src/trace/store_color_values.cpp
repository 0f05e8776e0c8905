/*
 * Visits the store's triangles and then the patches, getting the colour source's value at each
 * corner through a hashed table that spares many repeated evaluations. Each corner fills its own
 * place in the output and either goes to the seen range or counts as missing. The table outlives
 * the call; a run number tells current entries from old ones.
 */
#include "trace/store_color_values.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "view/grid_to_scene.h"

namespace isoshade {

StoreValues StoreColorValues(const TriangleStore& store, std::span<const Triangle> patches,
                             const RenderSettings& settings, const ViewState& view,
                             const ColorSource& source, JetScratch& scratch,
                             VertexValueCache& cache, std::vector<double>& values) {
  StoreValues outcome;
  // A new run empties the table (and after 2^32 runs, once, for real).
  if (++cache.Run == 0) {
    for (VertexValueCache::Entry& entry : cache.Entries) entry.Run = 0;
    cache.Run = 1;
  }
  const auto find = [&](const Vector3D& vertex) -> VertexValueCache::Entry& {
    const std::uint64_t x = std::bit_cast<std::uint64_t>(vertex.X);
    const std::uint64_t y = std::bit_cast<std::uint64_t>(vertex.Y);
    const std::uint64_t z = std::bit_cast<std::uint64_t>(vertex.Z);
    std::uint64_t h =
        (x * 0x9E3779B97F4A7C15ULL) ^ (y * 0xC2B2AE3D27D4EB4FULL) ^ (z * 0x165667B19E3779F9ULL);
    // A double holding just a float's precision has 29 zero low bits, and so has its product; the
    // shift brings higher bits down into the 14 that pick the slot.
    h ^= h >> 29;
    VertexValueCache::Entry& entry = cache.Entries[h & (VertexValueCache::kSize - 1)];
    if (entry.Run == cache.Run && entry.Vertex.X == vertex.X && entry.Vertex.Y == vertex.Y &&
        entry.Vertex.Z == vertex.Z) {
      return entry;
    }
    // Another vertex in this slot is overwritten, so a returned reference holds only until the
    // next call. Failures are kept too.
    entry.Run = cache.Run;
    entry.Vertex = vertex;
    entry.Failure = {};
    entry.HasValue = ColorValueAt(source, GridToScene(view, settings, vertex), scratch, entry.Value,
                                  &entry.Failure);
    return entry;
  };
  const std::size_t count = static_cast<std::size_t>(store.TriangleCount);
  values.resize(3 * (count + patches.size()));
  const auto place = [&](const Triangle& triangle, std::size_t index) {
    for (int m = 0; m < 3; ++m) {
      const VertexValueCache::Entry& entry = find(triangle.Vertex[m]);
      double value = std::numeric_limits<double>::quiet_NaN();
      if (entry.HasValue) {
        value = entry.Value;
        outcome.Seen.Add(value);
      } else {
        // A shared vertex counts once for each triangle using it.
        ++outcome.NoValue;
        if (outcome.Failure.empty()) outcome.Failure = entry.Failure;
      }
      values[3 * index + static_cast<std::size_t>(m)] = value;
    }
  };
  // At counts from 1, the output from 0: triangle 1 fills values 0 to 2.
  for (std::size_t k = 0; k < count; ++k) place(store.At(static_cast<int>(k) + 1), k);
  for (std::size_t i = 0; i < patches.size(); ++i) place(patches[i], count + i);
  return outcome;
}

}  // namespace isoshade
