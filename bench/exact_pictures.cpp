// Writes, for gallery scenes, the lattice picture and the exact picture
// side by side (lattice left) as OUT/NAME.png, and prints for each the
// share of pixels that are surface in one picture and background in the
// other, for the lattice at the scene's own grid points and at 101.
//
// Each differing pixel is put on a silhouette when it lies within
// kSilhouetteReach pixels (in both directions) of a silhouette of the exact
// picture, otherwise elsewhere. The engine's hit depths stay inside the
// trace layer, so a silhouette here is where the exact picture turns from
// surface to background between two pixels side by side or one above the
// other; a fold in front of more surface is not one, and a pixel that
// differs there counts as elsewhere. OUT/NAME-mask.png shows the two
// lattices' differing pixels over the exact picture in grey (own points
// left, 101 right): blue on a silhouette, red where only the exact picture
// has surface (a hole in the lattice's surface), orange where only the
// lattice has.
//
// Usage: exact_pictures OUTDIR [SCENE...]
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exact_scenes.h"
#include "io/png_file.h"

namespace isoshade {
namespace {

constexpr int kSilhouetteReach = 2;
constexpr int kFinePoints = 101;

bool IsBackground(const std::uint8_t* p) { return p[0] == 230 && p[1] == 255 && p[2] == 255; }

// Whether each pixel is surface (not the background colour), row by row.
std::vector<bool> SurfaceMask(const Bitmap24& picture) {
  const int w = picture.Width(), h = picture.Height();
  std::vector<bool> surface(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      surface[static_cast<std::size_t>(y) * w + x] = !IsBackground(picture.Row(y) + 3 * x);
    }
  }
  return surface;
}

// The pixels within kSilhouetteReach of a surface/background edge of the
// mask: both pixels of every edge between neighbours, grown by the reach.
std::vector<bool> NearSilhouette(const std::vector<bool>& surface, int w, int h) {
  std::vector<bool> edge(surface.size());
  auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x + 1 < w && surface[at(x, y)] != surface[at(x + 1, y)]) {
        edge[at(x, y)] = true;
        edge[at(x + 1, y)] = true;
      }
      if (y + 1 < h && surface[at(x, y)] != surface[at(x, y + 1)]) {
        edge[at(x, y)] = true;
        edge[at(x, y + 1)] = true;
      }
    }
  }
  std::vector<bool> near(surface.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!edge[at(x, y)]) continue;
      for (int dy = -kSilhouetteReach; dy <= kSilhouetteReach; ++dy) {
        for (int dx = -kSilhouetteReach; dx <= kSilhouetteReach; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && nx < w && ny >= 0 && ny < h) near[at(nx, ny)] = true;
        }
      }
    }
  }
  return near;
}

struct Difference {
  long long Surface = 0;      // pixels that are surface in either picture
  long long Differ = 0;       // surface in one, background in the other
  long long Silhouette = 0;   // of those, near a silhouette of the exact picture
  long long LatticeHole = 0;  // elsewhere, surface only in the exact picture
};

// Compares the lattice's picture with the exact one and paints the
// differing pixels into panel (the exact picture greyed) at column left.
Difference Compare(const Bitmap24& lattice, const Bitmap24& traced,
                   const std::vector<bool>& exactSurface, const std::vector<bool>& near,
                   Bitmap24& panel, int left) {
  Difference d;
  const int w = traced.Width(), h = traced.Height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      const bool a = !IsBackground(lattice.Row(y) + 3 * x);
      const bool b = exactSurface[i];
      std::uint8_t* p = panel.Row(y) + 3 * (left + x);
      const std::uint8_t* t = traced.Row(y) + 3 * x;
      const int grey = b ? (t[0] + t[1] + t[2]) / 6 + 100 : 255;
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(grey);
      if (a || b) ++d.Surface;
      if (a == b) continue;
      ++d.Differ;
      if (near[i]) {
        ++d.Silhouette;
        p[0] = 255, p[1] = 80, p[2] = 0;  // blue
      } else if (b) {
        ++d.LatticeHole;
        p[0] = 0, p[1] = 0, p[2] = 255;  // red
      } else {
        p[0] = 0, p[1] = 150, p[2] = 255;  // orange
      }
    }
  }
  return d;
}

double Percent(long long part, long long whole) {
  return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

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
  std::printf(
      "differing: surface in one picture and background in the other, in %% of the pixels that "
      "are surface in either; silhouette: of those, within %d pixels of the exact picture's "
      "surface/background edge; hole: of those elsewhere, surface only in the exact picture\n",
      kSilhouetteReach);
  std::printf("%-22s %6s %9s %9s %11s %9s %7s %6s\n", "scene", "points", "triangles", "differing",
              "silhouette", "elsewhere", "pixels", "hole");
  for (const std::string& name : names) {
    Scene scene;
    if (!bench::LoadGalleryScene(name, scene)) {
      std::fprintf(stderr, "%s: cannot read\n", name.c_str());
      continue;
    }
    // The fine lattice first: the exact picture reads the settings of the
    // last Start, which are the scene's own.
    Scene fine = scene;
    fine.Fields.EditNodalPoints = std::to_string(kFinePoints);
    const StartResult fineRun = bench::RunLattice(fine, *context);
    const Bitmap24 fineMesh = context->Images.Image;
    const StartResult ownRun = bench::RunLattice(scene, *context);
    const Bitmap24 mesh = context->Images.Image;
    const ExactOutcome exact = bench::RunExact(scene, *context, *scratch);
    const Bitmap24& traced = context->Images.Image;
    const int w = mesh.Width(), h = mesh.Height();
    Bitmap24 both(2 * w + 4, h);
    for (int y = 0; y < h; ++y) {
      std::memcpy(both.Row(y), mesh.Row(y), 3 * static_cast<std::size_t>(w));
      std::memcpy(both.Row(y) + 3 * (w + 4), traced.Row(y), 3 * static_cast<std::size_t>(w));
    }
    const std::vector<bool> exactSurface = SurfaceMask(traced);
    const std::vector<bool> near = NearSilhouette(exactSurface, w, h);
    Bitmap24 mask(2 * w + 4, h);
    const Difference own = Compare(mesh, traced, exactSurface, near, mask, 0);
    const Difference fineDiff = Compare(fineMesh, traced, exactSurface, near, mask, w + 4);
    std::string message = WritePng(both, out + "/" + name + ".png");
    if (message.empty()) message = WritePng(mask, out + "/" + name + "-mask.png");
    const std::string& ownPoints = scene.Fields.EditNodalPoints;
    const struct {
      const char* Points;
      int Triangles;
      const Difference& D;
    } rows[] = {{ownPoints.c_str(), ownRun.TriangleCount, own},
                {"101", fineRun.TriangleCount, fineDiff}};
    for (const auto& row : rows) {
      const long long elsewhere = row.D.Differ - row.D.Silhouette;
      std::printf("%-22s %6s %9d %8.2f%% %10.1f%% %8.3f%% %7lld %5.1f%%\n", name.c_str(),
                  row.Points, row.Triangles, Percent(row.D.Differ, row.D.Surface),
                  Percent(row.D.Silhouette, row.D.Differ), Percent(elsewhere, row.D.Surface),
                  elsewhere, Percent(row.D.LatticeHole, elsewhere));
    }
    std::printf("%-22s exact hits %lld failed rays %lld %s\n", name.c_str(), exact.Hits,
                exact.FailedRays, message.c_str());
  }
  return 0;
}
