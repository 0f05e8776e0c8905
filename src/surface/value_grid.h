// The sampled lattice: F at up to 101 x 101 x 101 points, indexed [z][x][y]
// (z slowest, y fastest), and the index of the last cube along each axis.
// Created once, zero-filled, and never cleared: a run overwrites only the
// block it samples, so cells outside it keep what earlier runs left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace isoshade {

inline constexpr int kGridMaxPoints = 101;

struct ValueGrid {
  ValueGrid()
      : Cells(static_cast<std::size_t>(kGridMaxPoints) * kGridMaxPoints * kGridMaxPoints, 0.0) {}

  // F at x index i, y index j, z index k.
  double& At(int k, int i, int j) { return Cells[Offset(k, i, j)]; }
  double At(int k, int i, int j) const { return Cells[Offset(k, i, j)]; }

  static std::size_t Offset(int k, int i, int j) {
    return (static_cast<std::size_t>(k) * kGridMaxPoints + static_cast<std::size_t>(i)) *
               kGridMaxPoints +
           static_cast<std::size_t>(j);
  }

  std::vector<double> Cells;
  // Points sampled along each axis minus 2: the index of the last cube.
  std::uint8_t GridCountX = 0;
  std::uint8_t GridCountY = 0;
  std::uint8_t GridCountZ = 0;
};

}  // namespace isoshade
