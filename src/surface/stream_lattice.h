// In: the definition set and an export resolution (points along the widest
// axis). Out: the lattice a streamed export samples: the step, the number of
// points along each axis fixed before sampling, and the sample coordinates.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/render_settings.h"
#include "base/view_state.h"

namespace isoshade {

inline constexpr int kMinResolution = 2;
inline constexpr int kMaxResolution = 4001;

struct StreamLattice {
  int CountX = 0;  // points along each axis
  int CountY = 0;
  int CountZ = 0;
  double Step = 0.0;  // one step for all three axes
  double LowX = 0.0;  // the definition set's low corner: lattice index 0
  double LowY = 0.0;
  double LowZ = 0.0;
  // The sample coordinates, each the previous one plus the step, as the
  // Start command's sampling accumulates them.
  std::vector<double> Xs;
  std::vector<double> Ys;
  std::vector<double> Zs;

  std::int64_t Points() const {
    return static_cast<std::int64_t>(CountX) * CountY * static_cast<std::int64_t>(CountZ);
  }
};

// The points along one axis: as many steps as fit in [lower, upper], where
// a step that overshoots the bound by at most a millionth of a step still
// counts, plus the first point. Unlike the accumulated count of the Start
// command, the last point is never lost to rounding. Returns 0 for a bound
// or step that is not a finite positive quantity, and stops counting at
// kMaxResolution + 1.
int FixedAxisPoints(double lower, double upper, double step);

// Sets the step exactly as SetGridStep does for `resolution` points (into
// state.StepX..Z as well) and fixes the counts and coordinates. Returns
// kBadResolution for a resolution outside 2..4001, kBadDefinitionSet for a
// bound that is not finite, a widest range that is not positive, or an axis
// left with fewer than two points; "" when the lattice is set.
std::string_view SetStreamLattice(const RenderSettings& settings, int resolution, ViewState& state,
                                  StreamLattice& lattice);

}  // namespace isoshade
