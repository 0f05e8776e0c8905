#include "raster/fill_triangle_depth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace isoshade {

namespace {

// Corners farther out than 2^22 pixels are refused: snapped to 2^30 units,
// every product in an edge function stays below 2^63. The view clips to
// just around the picture anyway.
constexpr double kMaxCoordinate = 4194304.0;  // 2^22

// To the nearest 1/256 pixel, halves to even. Adding and removing 2^52
// rounds in the default mode without a library call (|scaled| < 2^30).
inline bool Snap(double pixels, std::int64_t& snapped) {
  if (!(std::fabs(pixels) <= kMaxCoordinate)) return false;  // also NaN
  constexpr double kRoundingShift = 4503599627370496.0;      // 2^52
  const double scaled = pixels * kSubpixelSteps;
  const double rounded = scaled >= 0.0 ? (scaled + kRoundingShift) - kRoundingShift
                                       : (scaled - kRoundingShift) + kRoundingShift;
  snapped = static_cast<std::int64_t>(rounded);
  return true;
}

// Twice the signed area of (a, b, p): positive when p lies to the left of
// a -> b in a y-up sense, the same for every triangle in the picture's
// y-down coordinates.
inline std::int64_t Orient(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                           std::int64_t px, std::int64_t py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// floor(a / kSubpixelSteps) and ceil(a / kSubpixelSteps) for any sign.
inline std::int64_t FloorPixel(std::int64_t a) {
  return a >= 0 ? a / kSubpixelSteps : -((-a + kSubpixelSteps - 1) / kSubpixelSteps);
}
inline std::int64_t CeilPixel(std::int64_t a) { return -FloorPixel(-a); }

}  // namespace

bool SetUpScreenTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                         ScreenTriangle& triangle) {
  const ScreenVertex* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    if (!Snap(corners[i]->X, triangle.X[i]) || !Snap(corners[i]->Y, triangle.Y[i])) return false;
  }
  std::int64_t area = Orient(triangle.X[0], triangle.Y[0], triangle.X[1], triangle.Y[1],
                             triangle.X[2], triangle.Y[2]);
  if (area == 0) return false;
  if (area < 0) {
    std::swap(corners[1], corners[2]);
    std::swap(triangle.X[1], triangle.X[2]);
    std::swap(triangle.Y[1], triangle.Y[2]);
    area = -area;
  }
  for (int i = 0; i < 3; ++i) {
    triangle.Nearness[i] = corners[i]->Nearness;
    triangle.Red[i] = corners[i]->Red;
    triangle.Green[i] = corners[i]->Green;
    triangle.Blue[i] = corners[i]->Blue;
  }
  triangle.InverseArea = 1.0 / static_cast<double>(area);
  return true;
}

EdgeWeights EdgeWeightsAt(const ScreenTriangle& t, int x, int y) {
  const std::int64_t px = static_cast<std::int64_t>(x) * kSubpixelSteps;
  const std::int64_t py = static_cast<std::int64_t>(y) * kSubpixelSteps;
  return EdgeWeights{Orient(t.X[1], t.Y[1], t.X[2], t.Y[2], px, py),
                     Orient(t.X[2], t.Y[2], t.X[0], t.Y[0], px, py),
                     Orient(t.X[0], t.Y[0], t.X[1], t.Y[1], px, py)};
}

namespace {

// Calls covered(x, y, weights) for each pixel within width x height whose
// centre the triangle covers, row by row, left to right.
template <typename Covered>
void ForCoveredPixels(const ScreenTriangle& t, int width, int height, Covered covered) {
  const std::int64_t minX =
      std::max<std::int64_t>(0, CeilPixel(std::min({t.X[0], t.X[1], t.X[2]})));
  const std::int64_t maxX =
      std::min<std::int64_t>(width - 1, FloorPixel(std::max({t.X[0], t.X[1], t.X[2]})));
  const std::int64_t minY =
      std::max<std::int64_t>(0, CeilPixel(std::min({t.Y[0], t.Y[1], t.Y[2]})));
  const std::int64_t maxY =
      std::min<std::int64_t>(height - 1, FloorPixel(std::max({t.Y[0], t.Y[1], t.Y[2]})));
  if (minX > maxX || minY > maxY) return;

  // One pixel to the right changes each edge function by a constant; the
  // sums are exact, so every pixel sees the values EdgeWeightsAt gives.
  const std::int64_t step0 = -(t.Y[2] - t.Y[1]) * kSubpixelSteps;
  const std::int64_t step1 = -(t.Y[0] - t.Y[2]) * kSubpixelSteps;
  const std::int64_t step2 = -(t.Y[1] - t.Y[0]) * kSubpixelSteps;
  for (std::int64_t y = minY; y <= maxY; ++y) {
    EdgeWeights w = EdgeWeightsAt(t, static_cast<int>(minX), static_cast<int>(y));
    for (std::int64_t x = minX; x <= maxX; ++x) {
      if ((w.W0 | w.W1 | w.W2) >= 0) covered(static_cast<int>(x), static_cast<int>(y), w);
      w.W0 += step0;
      w.W1 += step1;
      w.W2 += step2;
    }
  }
}

}  // namespace

void FillTriangleDepth(Bitmap24& image, DepthBuffer& depth, const ScreenTriangle& t) {
  const int width = std::min(image.Width(), depth.Width);
  const int height = std::min(image.Height(), depth.Height);
  ForCoveredPixels(t, width, height, [&](int x, int y, const EdgeWeights& w) {
    float* nearest = depth.Row(y) + x;
    const float nearness = NearnessAt(t, w);
    if (nearness >= *nearest) {
      *nearest = nearness;
      const Rgb c = ColorAt(t, w);
      std::uint8_t* pixel = image.Row(y) + 3 * x;
      pixel[0] = c.Blue;
      pixel[1] = c.Green;
      pixel[2] = c.Red;
    }
  });
}

void FillTriangleNearness(DepthBuffer& depth, const ScreenTriangle& t) {
  ForCoveredPixels(t, depth.Width, depth.Height, [&](int x, int y, const EdgeWeights& w) {
    float* nearest = depth.Row(y) + x;
    const float nearness = NearnessAt(t, w);
    if (nearness >= *nearest) *nearest = nearness;
  });
}

}  // namespace isoshade
