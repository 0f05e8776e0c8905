// Triangle fill throughput, of FillTriangle and its reference: triangles per
// second for the small triangles of a fine surface grid (a few pixels each)
// and for large ones (~100 pixels).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "raster/fill_triangle.h"
#include "raster/fill_triangle_reference.h"
#include "raster/shade_line.h"
#include "raster/view_images.h"

namespace {

using isoshade::PixelPoint;

struct ColoredTriangle {
  PixelPoint P[3];
  isoshade::Rgb Color[3];
};

// Triangles whose corners lie within `size` pixels of a random anchor, all
// inside the 500 x 500 picture.
std::vector<ColoredTriangle> MakeTriangles(int size, int count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> anchor(0, 499 - size);
  std::uniform_int_distribution<int> offset(0, size);
  std::uniform_int_distribution<int> channel(0, 255);
  std::vector<ColoredTriangle> triangles(static_cast<std::size_t>(count));
  for (ColoredTriangle& t : triangles) {
    const int x = anchor(random);
    const int y = anchor(random);
    for (PixelPoint& p : t.P) p = PixelPoint{x + offset(random), y + offset(random)};
    for (isoshade::Rgb& c : t.Color) {
      c = isoshade::Rgb{static_cast<std::uint8_t>(channel(random)),
                        static_cast<std::uint8_t>(channel(random)),
                        static_cast<std::uint8_t>(channel(random))};
    }
  }
  return triangles;
}

using FillForm = void (*)(isoshade::ViewImages&, PixelPoint, PixelPoint, PixelPoint, isoshade::Rgb,
                          isoshade::Rgb, isoshade::Rgb);

void FillTriangles(benchmark::State& state, FillForm fill) {
  const int size = static_cast<int>(state.range(0));
  const std::vector<ColoredTriangle> triangles = MakeTriangles(size, 1024);
  isoshade::ViewImages images;
  isoshade::SetupImage(images, 500, 500);
  isoshade::SetupMemoryImage(images, 500, 500);
  std::size_t next = 0;
  for (auto _ : state) {
    const ColoredTriangle& t = triangles[next];
    next = (next + 1) % triangles.size();
    fill(images, t.P[0], t.P[1], t.P[2], t.Color[0], t.Color[1], t.Color[2]);
  }
  benchmark::DoNotOptimize(images.Image.Data());
  state.SetItemsProcessed(state.iterations());
}
// Corner spread in pixels: 4 for a 101-point grid, 100 for a coarse one.
BENCHMARK_CAPTURE(FillTriangles, fast, &isoshade::FillTriangle)->Arg(4)->Arg(100);
BENCHMARK_CAPTURE(FillTriangles, reference, &isoshade::FillTriangleReference)->Arg(4)->Arg(100);

void ShadeLines(benchmark::State& state) {
  isoshade::ViewImages images;
  isoshade::SetupImage(images, 500, 500);
  int row = 0;
  for (auto _ : state) {
    isoshade::ShadeLine(images, PixelPoint{0, row}, PixelPoint{499, 499 - row},
                        isoshade::Rgb{0, 10, 20}, isoshade::Rgb{255, 200, 100});
    row = (row + 1) % 500;
  }
  benchmark::DoNotOptimize(images.Image.Data());
  state.SetItemsProcessed(state.iterations() * 500);  // pixels
}
BENCHMARK(ShadeLines);

}  // namespace
