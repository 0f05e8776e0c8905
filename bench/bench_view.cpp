// Shading pass throughput: DrawShadedSurface over a synthetic sphere of
// small triangles in the default view, light and 2-D window.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "raster/view_images.h"
#include "surface/triangle_store.h"
#include "view/draw_shaded_surface.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/window_mapping.h"

namespace isoshade {
namespace {

// A sphere of radius 10 grid units around the lattice centre (12, 12, 12),
// cut into bands x 2*bands quads of two triangles; normals point outwards
// and are left unnormalised, as the extraction leaves them.
void FillSphere(TriangleStore& store, int bands) {
  const double pi = std::numbers::pi;
  auto point = [&](int i, int j) {
    const double polar = pi * i / bands;
    const double azimuth = pi * j / bands;
    return Vector3D{std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth),
                    std::cos(polar)};
  };
  auto grid = [](const Vector3D& d) {
    return Vector3D{12 + 10 * d.X, 12 + 10 * d.Y, 12 + 10 * d.Z};
  };
  auto normal = [](const Vector3D& d) { return Vector3D{3 * d.X, 3 * d.Y, 3 * d.Z}; };
  int count = 0;
  for (int i = 0; i < bands; ++i) {
    for (int j = 0; j < 2 * bands; ++j) {
      const Vector3D corners[4] = {point(i, j), point(i + 1, j), point(i + 1, j + 1),
                                   point(i, j + 1)};
      for (const std::array<int, 3>& tri : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
        Triangle& t = store.At(++count);
        for (int m = 0; m < 3; ++m) {
          t.Vertex[m] = grid(corners[tri[m]]);
          t.Normal[m] = normal(corners[tri[m]]);
        }
      }
    }
  }
  store.TriangleCount = count;
}

// window: the 2-D window's lower bound on both axes, 3 units wide.
void RunPass(benchmark::State& state, double window) {
  const int bands = static_cast<int>(state.range(0));
  TriangleStore store;
  FillSphere(store, bands);

  RenderSettings settings;
  settings.DefX1 = settings.DefY1 = settings.DefZ1 = -1.1;
  ViewState view;
  view.Surface = Rgb{10, 150, 255};
  view.StepX = view.StepY = view.StepZ = 2.2 / 24;
  if (!SetWindowMapping(view, window, window + 3, window, window + 3, 500, 500).empty()) return;
  SetViewFrame(view, 60.0, 25.0, 15.0);
  SetLightDir(view.LightDir, 30.0, 30.0);

  ViewImages images;
  SetupImage(images, 500, 500);
  SetupMemoryImage(images, 500, 500);
  FillBackground(images, 255, 255, 230);

  int progressCalls = 0;
  auto progress = [&progressCalls](int, int) {
    ++progressCalls;
    return true;
  };
  for (auto _ : state) {
    DrawShadedSurface(store, settings, view, images, progress);
    benchmark::DoNotOptimize(images.Image.Data());
  }
  state.SetItemsProcessed(state.iterations() * store.TriangleCount);
  state.counters["triangles"] = store.TriangleCount;
}

// The default window: every triangle is filled.
void BM_DrawShadedSurface(benchmark::State& state) { RunPass(state, -1.5); }
BENCHMARK(BM_DrawShadedSurface)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

// A window far off the sphere: shading, projection and mapping only, every
// triangle refused by the fill's containment test.
void BM_ShadeAndProjectOnly(benchmark::State& state) { RunPass(state, 100.0); }
BENCHMARK(BM_ShadeAndProjectOnly)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isoshade
