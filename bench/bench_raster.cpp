// Triangle fill throughput: triangles per second for the small triangles of
// a fine surface grid (a few pixels each) and for large ones (~100 pixels).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "raster/fill_triangle.h"
#include "raster/shade_line.h"
#include "raster/view_images.h"

namespace {

using isoshade::PixelPoint;

struct ColouredTriangle {
  PixelPoint P[3];
  std::uint8_t Colour[9];
};

// Triangles whose corners lie within `size` pixels of a random anchor, all
// inside the 500 x 500 picture.
std::vector<ColouredTriangle> MakeTriangles(int size, int count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> anchor(0, 499 - size);
  std::uniform_int_distribution<int> offset(0, size);
  std::uniform_int_distribution<int> channel(0, 255);
  std::vector<ColouredTriangle> triangles(static_cast<std::size_t>(count));
  for (ColouredTriangle& t : triangles) {
    const int x = anchor(random);
    const int y = anchor(random);
    for (PixelPoint& p : t.P) p = PixelPoint{x + offset(random), y + offset(random)};
    for (std::uint8_t& c : t.Colour) c = static_cast<std::uint8_t>(channel(random));
  }
  return triangles;
}

void FillTriangles(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const std::vector<ColouredTriangle> triangles = MakeTriangles(size, 1024);
  isoshade::ViewImages images;
  isoshade::SetupImage(images, 500, 500);
  isoshade::SetupMemoryImage(images, 500, 500);
  std::size_t next = 0;
  for (auto _ : state) {
    const ColouredTriangle& t = triangles[next];
    next = (next + 1) % triangles.size();
    isoshade::FillTriangle(images, t.P[0], t.P[1], t.P[2], t.Colour[0], t.Colour[1], t.Colour[2],
                           t.Colour[3], t.Colour[4], t.Colour[5], t.Colour[6], t.Colour[7],
                           t.Colour[8]);
  }
  benchmark::DoNotOptimize(images.Image.Data());
  state.SetItemsProcessed(state.iterations());
}
// Corner spread in pixels: 4 for a 101-point grid, 100 for a coarse one.
BENCHMARK(FillTriangles)->Arg(4)->Arg(100);

void ShadeLines(benchmark::State& state) {
  isoshade::ViewImages images;
  isoshade::SetupImage(images, 500, 500);
  int row = 0;
  for (auto _ : state) {
    isoshade::ShadeLine(images, PixelPoint{0, row}, PixelPoint{499, 499 - row}, 0, 10, 20, 255, 200,
                        100);
    row = (row + 1) % 500;
  }
  benchmark::DoNotOptimize(images.Image.Data());
  state.SetItemsProcessed(state.iterations() * 500);  // pixels
}
BENCHMARK(ShadeLines);

}  // namespace
