#include "trace/draw_exact_picture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "base/share_layers.h"
#include "trace/first_hit_reference.h"
#include "trace/live_depths.h"
#include "view/shade_vertex.h"

namespace isoshade {

namespace {

void PutPixel(ViewImages& drawn, int x, int y, Rgb color) {
  std::uint8_t* p = drawn.Image.Row(y) + 3 * x;
  p[0] = color.Blue;
  p[1] = color.Green;
  p[2] = color.Red;
}

// What one thread's rays found, to be joined in an order that does not
// depend on which thread drew which tile.
struct PartTally {
  long long Hits = 0;
  long long FailedRays = 0;
  long long FirstFailedPixel = -1;  // row-order index
  std::string_view Failure;

  void Failed(long long pixel, std::string_view message) {
    ++FailedRays;
    if (FirstFailedPixel < 0 || pixel < FirstFailedPixel) {
      FirstFailedPixel = pixel;
      Failure = message;
    }
  }
};

ExactOutcome Join(const PartTally& a, const PartTally& b, bool finished) {
  ExactOutcome outcome;
  outcome.Finished = finished;
  outcome.Hits = a.Hits + b.Hits;
  outcome.FailedRays = a.FailedRays + b.FailedRays;
  const bool useB = b.FirstFailedPixel >= 0 &&
                    (a.FirstFailedPixel < 0 || b.FirstFailedPixel < a.FirstFailedPixel);
  outcome.Failure = useB ? b.Failure : a.Failure;
  return outcome;
}

}  // namespace

Rgb ExactColor(const OptionStages& stages, const ExactSetup& setup, const Ray& ray, double depth,
               GradientScratch& scratch) {
  const Vector3D at = PointAt(ray, depth);
  Vector3D normal = ExactGradient(*setup.Program, setup.View, at, scratch);
  constexpr double kMinNormalLength = 1e-25;  // VertexStages::Brightness's own limit
  const double length = std::sqrt(normal.X * normal.X + normal.Y * normal.Y + normal.Z * normal.Z);
  if (!(length >= kMinNormalLength)) {
    normal = Vector3D{-ray.Direction.X, -ray.Direction.Y, -ray.Direction.Z};
  }
  return stages.VertexColor(SurfaceColor(setup.View), normal, at);
}

ExactOutcome DrawExactPicture(const PostfixProgram& program, const RenderSettings& settings,
                              const ViewState& view, const PictureOptions& options,
                              ViewImages& drawn, ExactScratch& scratch, ProgressHook progress,
                              ExactCores cores) {
  const int width = drawn.Image.Width();
  const int height = drawn.Image.Height();
  const ExactSetup setup = SetUpExact(program, settings, view);
  const OptionStages stages(settings, view, options, width, height);
  const int tilesAcross = (width + kExactTile - 1) / kExactTile;
  const int tilesDown = (height + kExactTile - 1) / kExactTile;
  const int tiles = tilesAcross * tilesDown;
  std::atomic<int> done{0};

  struct Part {
    const ExactSetup* Setup;
    const OptionStages* Stages;
    ViewImages* Drawn;
    RayScratch* Scratch;
    std::atomic<int>* Done;
    ProgressHook* Progress;  // only this thread's part asks it
    int Width, Height, TilesAcross, Tiles;
    DepthRange Depths;  // the box's
    PartTally Tally;

    bool operator()(int first, int end) {
      for (int tile = first; tile < end; ++tile) {
        const int x0 = tile % TilesAcross * kExactTile;
        const int y0 = tile / TilesAcross * kExactTile;
        const int x1 = std::min(x0 + kExactTile, Width) - 1;
        const int y1 = std::min(y0 + kExactTile, Height) - 1;
        Block(x0, y0, x1, y1, Depths);
        const int finished = Done->fetch_add(1, std::memory_order_relaxed) + 1;
        if (Progress != nullptr && !(*Progress)(finished, Tiles)) return false;
      }
      return true;
    }

    // The pixels x0..x1, y0..y1 (inclusive), whose rays' roots lie at the
    // depths of `range`: the range narrowed to the slabs that may hold F = 0
    // along the block's rays, then quarters of the block in turn, down to
    // kExactLeaf pixels a side, whose rays are searched at those depths.
    void Block(int x0, int y0, int x1, int y1, DepthRange range) {
      Ray corners[4];
      const int cx[4] = {x0, x1, x0, x1};
      const int cy[4] = {y0, y0, y1, y1};
      bool framed = true;
      for (int i = 0; i < 4 && framed; ++i) {
        const std::optional<Ray> ray = PixelRay(Setup->View, PixelPoint{cx[i], cy[i]});
        framed = ray.has_value();
        if (framed) corners[i] = *ray;
      }
      if (framed) {
        range = LiveDepths(*Setup, corners, range, kExactSlabs, Scratch->Intervals);
        if (!range.Live) return;
      }
      if (!framed || (x1 - x0 < kExactLeaf && y1 - y0 < kExactLeaf)) {
        for (int y = y0; y <= y1; ++y) {
          for (int x = x0; x <= x1; ++x) Trace(x, y, range, framed);
        }
        return;
      }
      const int xm = x0 + (x1 - x0) / 2;
      const int ym = y0 + (y1 - y0) / 2;
      Block(x0, y0, xm, ym, range);
      if (xm < x1) Block(xm + 1, y0, x1, ym, range);
      if (ym < y1) Block(x0, ym + 1, xm, y1, range);
      if (xm < x1 && ym < y1) Block(xm + 1, ym + 1, x1, y1, range);
    }

    void Trace(int x, int y, DepthRange range, bool framed) {
      const std::optional<Ray> ray = PixelRay(Setup->View, PixelPoint{x, y});
      if (!ray) return;
      RaySegment segment = ClipToBox(*Setup, *ray);
      if (framed) segment = SegmentAtDepths(*Setup, *ray, segment, range);
      const ExactHit hit = FirstHitOn(*Setup, *ray, segment, *Scratch);
      if (!hit.Failure.empty()) {
        Tally.Failed(static_cast<long long>(y) * Width + x, hit.Failure);
      }
      if (!hit.Hit) return;
      ++Tally.Hits;
      PutPixel(*Drawn, x, y, ExactColor(*Stages, *Setup, *ray, hit.Depth, Scratch->Gradient));
    }
  };
  const DepthRange depths = BoxDepths(setup);
  for (RayScratch& part : scratch.Parts) SetParameters(setup.View, part.Intervals.Point);
  Part mine{&setup,      &stages,   &drawn, &scratch.Parts[0],
            &done,       &progress, width,  height,
            tilesAcross, tiles,     depths, {}};
  Part helper{&setup,      &stages, &drawn, &scratch.Parts[1],
              &done,       nullptr, width,  height,
              tilesAcross, tiles,   depths, {}};
  ShareLayers(tiles, 1, mine, cores == ExactCores::Two ? &helper : nullptr);
  const bool finished = done.load(std::memory_order_relaxed) == tiles;
  return Join(mine.Tally, helper.Tally, finished);
}

ExactOutcome DrawExactPictureReference(const PostfixProgram& program,
                                       const RenderSettings& settings, const ViewState& view,
                                       const PictureOptions& options, ViewImages& drawn,
                                       GradientScratch& scratch) {
  const int width = drawn.Image.Width();
  const int height = drawn.Image.Height();
  const ExactSetup setup = SetUpExact(program, settings, view);
  const OptionStages stages(settings, view, options, width, height);
  ViewState point = view;
  PartTally tally;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::optional<Ray> ray = PixelRay(view, PixelPoint{x, y});
      if (!ray) continue;
      const ReferenceHit hit = FirstHitReference(setup, *ray, point);
      if (!hit.Failure.empty()) tally.Failed(static_cast<long long>(y) * width + x, hit.Failure);
      if (!hit.Hit) continue;
      ++tally.Hits;
      PutPixel(drawn, x, y, ExactColor(stages, setup, *ray, hit.Depth, scratch));
    }
  }
  return Join(tally, PartTally{}, true);
}

}  // namespace isoshade
