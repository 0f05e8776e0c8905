// Writes, for gallery scenes, the lattice picture and the exact picture
// side by side (lattice left) as OUT/NAME.png, and prints for each the
// share of pixels that are surface in one picture and background in the
// other. Usage: exact_pictures OUTDIR [SCENE...]
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exact_scenes.h"
#include "io/png_file.h"

namespace isoshade {
namespace {

bool IsBackground(const std::uint8_t* p) { return p[0] == 230 && p[1] == 255 && p[2] == 255; }

}  // namespace
}  // namespace isoshade

int main(int argc, char** argv) {
  using namespace isoshade;
  if (argc < 2) {
    std::fprintf(stderr, "usage: exact_pictures OUTDIR [SCENE...]\n");
    return 2;
  }
  const std::string out = argv[1];
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) names.emplace_back(argv[i]);
  if (names.empty()) {
    names = {"default",          "steiner_roman", "cross_cap", "kummer_quartic", "barth_sextic",
             "whitney_umbrella", "torus",         "gyroid",    "cayley_cubic",   "clebsch_cubic"};
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  auto scratch = std::make_unique<ExactScratch>();
  for (const std::string& name : names) {
    Scene scene;
    if (!bench::LoadGalleryScene(name, scene)) {
      std::fprintf(stderr, "%s: cannot read\n", name.c_str());
      continue;
    }
    const StartResult lattice = bench::RunLattice(scene, *context);
    const Bitmap24 mesh = context->Images.Image;
    const ExactOutcome exact = bench::RunExact(scene, *context, *scratch);
    const Bitmap24& traced = context->Images.Image;
    const int w = mesh.Width(), h = mesh.Height();
    Bitmap24 both(2 * w + 4, h);
    long long differ = 0, surface = 0;
    for (int y = 0; y < h; ++y) {
      std::memcpy(both.Row(y), mesh.Row(y), 3 * static_cast<std::size_t>(w));
      std::memcpy(both.Row(y) + 3 * (w + 4), traced.Row(y), 3 * static_cast<std::size_t>(w));
      for (int x = 0; x < w; ++x) {
        const bool a = !IsBackground(mesh.Row(y) + 3 * x);
        const bool b = !IsBackground(traced.Row(y) + 3 * x);
        if (a || b) ++surface;
        if (a != b) ++differ;
      }
    }
    const std::string message = WritePng(both, out + "/" + name + ".png");
    std::printf(
        "%-18s triangles %7d  exact hits %7lld failed rays %lld  surface/background "
        "differ on %5.2f%% of the surface pixels %s\n",
        name.c_str(), lattice.TriangleCount, exact.Hits, exact.FailedRays,
        surface ? 100.0 * differ / surface : 0.0, message.c_str());
  }
  return 0;
}
