#include "trace/draw_exact_picture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>

#include "base/share_layers.h"
#include "formula/compile_postfix.h"
#include "trace/clip_ray.h"
#include "trace/color_value.h"
#include "trace/first_hit_reference.h"
#include "trace/live_depths.h"
#include "view/color_stage.h"
#include "view/draw_legend.h"
#include "view/level_lines.h"
#include "view/shade_vertex.h"

namespace isoshade {

namespace {

// How far beyond its own length a ray's segment may lie from the rows'
// middle depth for the row's polynomial to be shifted onto it. The
// gallery's rays reach some 2e6 (rays grazing the box at 1000 x 1000).
constexpr double kRowShiftLimit = 1e9;

void PutPixel(std::uint8_t* p, Rgb color) {
  p[0] = color.Blue;
  p[1] = color.Green;
  p[2] = color.Red;
}

void PutPixel(ViewImages& drawn, int x, int y, Rgb color) {
  PutPixel(drawn.Image.Row(y) + 3 * x, color);
}

// The pixels a tile writes: from its first column and row on the step's
// lattice to the end of the last one's k x k fill (the columns before the
// first belong to the tile before it).
struct TileSpan {
  int X0, X1, Y0, Y1;  // inclusive
  bool Empty() const { return X1 < X0 || Y1 < Y0; }
};

TileSpan WrittenSpan(int x0, int y0, int x1, int y1, int step, int width, int height) {
  const int firstX = (x0 + step - 1) / step * step;
  const int firstY = (y0 + step - 1) / step * step;
  const int lastX = x1 / step * step;
  const int lastY = y1 / step * step;
  return TileSpan{firstX, std::min(lastX + step - 1, width - 1), firstY,
                  std::min(lastY + step - 1, height - 1)};
}

// What one thread's rays found, to be joined in an order that does not
// depend on which thread drew which tile.
struct PartTally {
  long long Hits = 0;
  long long FailedRays = 0;
  long long UndecidedRays = 0;
  long long FirstFailedPixel = -1;  // row-order index
  std::string_view Failure;
  // The colour function's: its range over the hits, where it had no value.
  SeenRange Seen;
  long long NoColorValue = 0;
  long long FirstNoValuePixel = -1;
  std::string_view ColorFailure;

  void Failed(long long pixel, std::string_view message) {
    ++FailedRays;
    if (FirstFailedPixel < 0 || pixel < FirstFailedPixel) {
      FirstFailedPixel = pixel;
      Failure = message;
    }
  }
  void NoValue(long long pixel, std::string_view message) {
    ++NoColorValue;
    if (!message.empty() && (FirstNoValuePixel < 0 || pixel < FirstNoValuePixel)) {
      FirstNoValuePixel = pixel;
      ColorFailure = message;
    }
  }
};

ExactOutcome Join(const PartTally& a, const PartTally& b, bool finished) {
  ExactOutcome outcome;
  outcome.Finished = finished;
  outcome.Hits = a.Hits + b.Hits;
  outcome.FailedRays = a.FailedRays + b.FailedRays;
  outcome.UndecidedRays = a.UndecidedRays + b.UndecidedRays;
  const bool useB = b.FirstFailedPixel >= 0 &&
                    (a.FirstFailedPixel < 0 || b.FirstFailedPixel < a.FirstFailedPixel);
  outcome.Failure = useB ? b.Failure : a.Failure;
  outcome.NoColorValue = a.NoColorValue + b.NoColorValue;
  const bool colorB = b.FirstNoValuePixel >= 0 &&
                      (a.FirstNoValuePixel < 0 || b.FirstNoValuePixel < a.FirstNoValuePixel);
  outcome.ColorFailure = colorB ? b.ColorFailure : a.ColorFailure;
  outcome.ColorSeen = a.Seen;
  outcome.ColorSeen.Join(b.Seen);
  return outcome;
}

// Where a block's rays stand to a clip region's G, when the block's
// enclosure of G tells: G <= 0 at every point of the block's rays that
// matters (the rays need not look for G's roots) or G > 0 at all of them
// (the block shows nothing).
enum class GSide { Unknown, Inside, Outside };

// The per-pixel buffers of the colour function.
struct ExactColorScratch {
  std::vector<Vector3D>& Points;
  std::vector<Vector3D>& Normals;
  std::vector<double>& Values;
};

// The colour function's part of the rays: each hit's point, its normal
// and the value there, kept per pixel for the colouring pass.
struct ColorRays {
  const ColorSource* Source = nullptr;  // null: no colour function
  Vector3D* Points = nullptr;
  Vector3D* Normals = nullptr;
  double* Values = nullptr;
  int Width = 0;

  // Returns the normal kept: from the gradient the colour function found
  // with F's derivatives (|grad F|, the curvatures), else ExactNormal's.
  Vector3D Keep(int x, int y, const ExactSetup& setup, const Ray& ray, const Vector3D& at,
                GradientScratch& gradient, JetScratch& jets, PartTally& tally) const {
    const std::size_t pixel =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x);
    double value = 0.0;
    std::string_view failure;
    Vector3D found;
    bool withGradient = false;
    if (ColorValueAt(*Source, at, jets, value, &failure, &found, &withGradient)) {
      Values[pixel] = value;
      tally.Seen.Add(value);
    } else {
      tally.NoValue(static_cast<long long>(pixel), failure);
    }
    const Vector3D normal =
        withGradient ? NormalOrEye(found, ray) : ExactNormal(setup, ray, at, gradient);
    Points[pixel] = at;
    Normals[pixel] = normal;
    return normal;
  }
};

// Sizes the per-pixel buffers and marks every pixel as showing nothing.
void ClearColorBuffers(ExactColorScratch buffers, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const double none = std::numeric_limits<double>::quiet_NaN();
  buffers.Points.assign(count, Vector3D{none, none, none});
  buffers.Normals.resize(count);
  buffers.Values.assign(count, none);
}

// The colouring pass: every hit kept by the rays (the pixels of the step's
// lattice) coloured from its value and shaded as ExactColor shades,
// filling its step x step block; then the level lines and the legend.
void ColorHitPixels(const OptionStages& stages, const ViewState& view,
                    const PictureOptions& options, const ColorRays& rays, const SeenRange& seen,
                    int step, ViewImages& drawn) {
  const ColorStage look(options.Color, SurfaceColor(view), seen);
  const int width = drawn.Image.Width();
  const int height = drawn.Image.Height();
  for (int y = 0; y < height; y += step) {
    for (int x = 0; x < width; x += step) {
      const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x);
      const Vector3D& at = rays.Points[pixel];
      if (std::isnan(at.X)) continue;
      const Rgb color =
          stages.VertexColor(look.ColorOf(rays.Values[pixel]), rays.Normals[pixel], at);
      for (int fy = y; fy < y + step && fy < height; ++fy) {
        for (int fx = x; fx < x + step && fx < width; ++fx) PutPixel(drawn, fx, fy, color);
      }
    }
  }
  MarkLevelLines(drawn.Image, rays.Values, step, look);
  if (options.Color.Legend) DrawLegend(drawn.Image, look);
}

// The colour formula compiled into `program`, or NaN values everywhere
// when it does not compile (the options' reader refuses such a formula).
ColorSource ColorSourceOf(const PictureOptions& options, const PostfixProgram& program,
                          PostfixProgram& color, FormulaScratch& formula, const ViewState& view) {
  ColorSource source{options.Color.By, options.Color.Axis, &program, &color, &view};
  if (options.Color.By == ColorBy::Formula) CompilePostfix(options.Color.Formula, color, formula);
  return source;
}

// One thread's share of the fast pass: the tiles ShareLayers hands it,
// each narrowed, halved and traced as the header tells. Both threads' parts
// read the same setup and write the same picture; they differ only in their
// ray scratch and tile rows, the progress hook (this thread's only) and the
// tile buffer (the helper's only).
struct Part {
  const ExactSetup* Setup;
  const OptionStages* Stages;
  const RayClip* Clip;
  Rgb Back;  // the caps' colour
  ViewImages* Drawn;
  RayScratch* Scratch;
  std::atomic<int>* Done;
  ProgressHook* Progress;  // only this thread's part asks it
  int Width, Height, TilesAcross, Tiles;
  DepthRange Depths;  // the box's
  TileRows* Rows;
  int Step;               // the pixel step
  const ColorRays* Look;  // with a colour function, its part of the rays
  JetScratch* Jets;
  // The helper's part draws each tile into Tile and copies it into the
  // picture holding Publish, which this thread's part holds while it asks
  // the progress hook: a hook that shows the picture never reads pixels
  // while they are written. Null for this thread's part.
  ExactTileBuffer* Tile;
  std::mutex* Publish;
  // Where a ray hits, the hit's nearness (the depth buffer's scale), for
  // the lines drawn with the surface; null when nobody asks.
  DepthBuffer* Nearness;
  int X0 = 0, X1 = 0, Y0 = 0;   // the tile's first and last column, first row
  TileSpan Span{0, -1, 0, -1};  // the pixels the tile writes, in Tile when buffered
  PartTally Tally{};

  bool operator()(int first, int end) {
    for (int tile = first; tile < end; ++tile) {
      const int x0 = tile % TilesAcross * kExactTile;
      const int y0 = tile / TilesAcross * kExactTile;
      const int x1 = std::min(x0 + kExactTile, Width) - 1;
      const int y1 = std::min(y0 + kExactTile, Height) - 1;
      X0 = x0;
      X1 = x1;
      Y0 = y0;
      Rows->MiddleSet = false;
      Rows->Ready.fill(false);
      Span = WrittenSpan(x0, y0, x1, y1, Step, Width, Height);
      if (Tile != nullptr) CopySpan(false);
      Block(x0, y0, x1, y1, Depths, GSide::Unknown);
      if (Tile != nullptr) {
        const std::lock_guard<std::mutex> hold(*Publish);
        CopySpan(true);
      }
      const int finished = Done->fetch_add(1, std::memory_order_relaxed) + 1;
      if (Progress != nullptr) {
        const std::lock_guard<std::mutex> hold(*Publish);
        if (!(*Progress)(finished, Tiles)) return false;
      }
    }
    return true;
  }

  // Copies the tile's span between the picture and Tile (out: into the
  // picture).
  void CopySpan(bool out) {
    if (Span.Empty()) return;
    const std::size_t bytes = 3 * static_cast<std::size_t>(Span.X1 - Span.X0 + 1);
    for (int y = Span.Y0; y <= Span.Y1; ++y) {
      std::uint8_t* picture = Drawn->Image.Row(y) + 3 * Span.X0;
      std::uint8_t* tile = TileRow(y);
      if (out) {
        std::memcpy(picture, tile, bytes);
      } else {
        std::memcpy(tile, picture, bytes);
      }
    }
  }

  std::uint8_t* TileRow(int y) {
    return Tile->data() + 3 * static_cast<std::size_t>(y - Span.Y0) * kExactTileSpan;
  }

  // The pixels x0..x1, y0..y1 (inclusive), whose rays' roots lie at the
  // depths of `range`: the range narrowed to the slabs that may hold F = 0
  // along the block's rays, then quarters of the block in turn, down to
  // kExactLeaf pixels a side, whose rays are searched at those depths.
  void Block(int x0, int y0, int x1, int y1, DepthRange range, GSide side) {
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
      // A block where F has no root may still show the cut face of a
      // solid that fills it: with caps its rays look for that alone.
      if (!range.Live && !Clip->Caps()) return;
      if (Clip->G != nullptr && side == GSide::Unknown) {
        // Without caps only the depths where F may vanish matter; with
        // caps, the whole of the rays in the box.
        const PieceBounds g = BoundOverDepths(*Setup, *Clip->G->Program, corners,
                                              Clip->Caps() ? Depths : range, Scratch->Intervals);
        if (g.Status == PieceStatus::Bounded && g.High <= 0.0) side = GSide::Inside;
        if (g.Status == PieceStatus::Bounded && g.Low > 0.0) side = GSide::Outside;
      }
      if (side == GSide::Outside) return;
      if (range.Live && !Rows->MiddleSet) {
        Rows->MiddleSet = true;
        Rows->Middle = 0.5 * (range.From + range.To);
      }
    }
    if (!framed || !range.Live || (x1 - x0 < kExactLeaf && y1 - y0 < kExactLeaf)) {
      // The pixels of the step's lattice (every Step-th column and row).
      const int firstX = (x0 + Step - 1) / Step * Step;
      const int firstY = (y0 + Step - 1) / Step * Step;
      for (int y = firstY; y <= y1; y += Step) {
        for (int x = firstX; x <= x1; x += Step) Trace(x, y, range, framed, side);
      }
      return;
    }
    const int xm = x0 + (x1 - x0) / 2;
    const int ym = y0 + (y1 - y0) / 2;
    Block(x0, y0, xm, ym, range, side);
    if (xm < x1) Block(xm + 1, y0, x1, ym, range, side);
    if (ym < y1) Block(x0, ym + 1, xm, y1, range, side);
    if (xm < x1 && ym < y1) Block(xm + 1, ym + 1, x1, y1, range, side);
  }

  void Trace(int x, int y, DepthRange range, bool framed, GSide side) {
    const std::optional<Ray> ray = PixelRay(Setup->View, PixelPoint{x, y});
    if (!ray) return;
    RaySegment segment = ClipToBox(*Setup, *ray);
    // The search for F's first root on a piece of the ray's segment, within
    // the block's live depths.
    auto search = [&](RaySegment piece) {
      if (framed) piece = SegmentAtDepths(*Setup, *ray, piece, range);
      return framed && Rows->MiddleSet && Setup->Degree > 0 && Setup->Degree <= kMaxRowDegree
                 ? FirstHitByRow(x, y, *ray, piece)
                 : FirstHitOn(*Setup, *ray, piece, *Scratch);
    };
    RegionHit found;
    if (Clip->Active()) {
      // Where G <= 0 all along, only the rest of the region cuts.
      const RayClip clip{Clip->Region, side == GSide::Inside ? nullptr : Clip->G};
      found = FirstHitInRegion(*Setup, clip, *ray, segment, search, *Scratch);
    } else {
      found.Found = search(segment);
    }
    const ExactHit& hit = found.Found;
    if (!hit.Failure.empty()) {
      Tally.Failed(static_cast<long long>(y) * Width + x, hit.Failure);
    }
    if (hit.Undecided) ++Tally.UndecidedRays;
    if (!hit.Hit) return;
    ++Tally.Hits;
    Rgb color;
    if (found.Cap) {
      color = Stages->VertexColor(Back, found.Normal, PointAt(*ray, hit.Depth));
    } else if (Look->Source != nullptr) {
      // The normal kept for the colouring pass; the surface colour meanwhile.
      const Vector3D at = PointAt(*ray, hit.Depth);
      const Vector3D normal = Look->Keep(x, y, *Setup, *ray, at, Scratch->Gradient, *Jets, Tally);
      color = Stages->VertexColor(SurfaceColor(Setup->View), normal, at);
    } else {
      color = ExactColor(*Stages, *Setup, *ray, hit.Depth, Scratch->Gradient);
    }
    for (int fy = y; fy < y + Step && fy < Height; ++fy) {
      std::uint8_t* row = Tile != nullptr ? TileRow(fy) - 3 * Span.X0 : Drawn->Image.Row(fy);
      for (int fx = x; fx < x + Step && fx < Width; ++fx) PutPixel(row + 3 * fx, color);
    }
    if (Nearness != nullptr) {
      const float near = static_cast<float>(Stages->NearnessOf(PointAt(*ray, hit.Depth)));
      for (int fy = y; fy < y + Step && fy < Height; ++fy) {
        float* row = Nearness->Row(fy);
        for (int fx = x; fx < x + Step && fx < Width; ++fx) row[fx] = near;
      }
    }
  }

  // The point of the picture plane on a ray.
  bool PlanePoint(const Ray& ray, Vector3D& point) const {
    const Vector3D& a = Setup->Axis;
    const Vector3D& d = ray.Direction;
    const double toPlane = Setup->PlaneDistance / (d.X * a.X + d.Y * a.Y + d.Z * a.Z);
    if (!(toPlane > 0.0) || !std::isfinite(toPlane)) return false;
    point = PointAt(ray, toPlane);
    return true;
  }

  // Row y's polynomial in depth and place along the tile's row, or
  // nothing when its end pixels have no ray.
  const RowCoefficients* Row(int y) {
    const int i = y - Y0;
    if (Rows->Ready[i]) return &Rows->Rows[i];
    const std::optional<Ray> a = PixelRay(Setup->View, PixelPoint{X0, y});
    const std::optional<Ray> b = PixelRay(Setup->View, PixelPoint{X1, y});
    Vector3D pa, pb;
    if (!a || !b || !PlanePoint(*a, pa) || !PlanePoint(*b, pb)) return nullptr;
    // Points at depth Middle + t: Eye + (Middle + t) (X - Eye), X = M + x G.
    const Vector3D& eye = Setup->View.Eye;
    const Vector3D m{0.5 * (pa.X + pb.X), 0.5 * (pa.Y + pb.Y), 0.5 * (pa.Z + pb.Z)};
    const Vector3D g{0.5 * (pb.X - pa.X), 0.5 * (pb.Y - pa.Y), 0.5 * (pb.Z - pa.Z)};
    const Vector3D along{m.X - eye.X, m.Y - eye.Y, m.Z - eye.Z};
    const double w = Rows->Middle;
    const RowPencil pencil{Vector3D{eye.X + w * along.X, eye.Y + w * along.Y, eye.Z + w * along.Z},
                           Vector3D{w * g.X, w * g.Y, w * g.Z}, along, g};
    RestrictToRow(*Setup->Program, Setup->View, Setup->Degree, pencil, Rows->Polynomial,
                  Rows->Rows[i]);
    Rows->Ready[i] = true;
    return &Rows->Rows[i];
  }

  ExactHit FirstHitByRow(int x, int y, const Ray& ray, const RaySegment& segment) {
    ExactHit hit;
    if (!segment.Inside) return hit;
    const Vector3D& a = Setup->Axis;
    const Vector3D& d = ray.Direction;
    const double toPlane = Setup->PlaneDistance / (d.X * a.X + d.Y * a.Y + d.Z * a.Z);
    const RowCoefficients* row = toPlane > 0.0 && std::isfinite(toPlane) ? Row(y) : nullptr;
    if (row == nullptr) return FirstHitOn(*Setup, ray, segment, *Scratch);
    const double half = 0.5 * (X1 - X0);
    const double place = half > 0.0 ? (x - 0.5 * (X0 + X1)) / half : 0.0;
    const double from = segment.Near / toPlane - Rows->Middle;
    const double to = segment.Far / toPlane - Rows->Middle;
    // The shift from the rows' middle to the ray's own segment loses the
    // digits of their ratio: where the middle lies far beyond the segment
    // (an eye almost in the picture plane puts the box's depths at 1e300
    // while the rays through the picture end near 1), the row's
    // polynomial tells nothing about the ray, which takes its own.
    if (!(std::max(std::fabs(from), std::fabs(to)) <= kRowShiftLimit * (to - from))) {
      return FirstHitOn(*Setup, ray, segment, *Scratch);
    }
    RowToSegment(*row, Setup->Degree, place, from, to, Scratch->Coefficients);
    if (!UsableCoefficients(Scratch->Coefficients, Setup->Degree)) {
      return FirstHitOn(*Setup, ray, segment, *Scratch);
    }
    const double length = segment.Far - segment.Near;
    const SegmentCheck check{
        Setup->Program, PointAt(ray, segment.Near),
        Vector3D{length * ray.Direction.X, length * ray.Direction.Y, length * ray.Direction.Z},
        &Scratch->Intervals};
    const std::optional<double> s =
        FirstRoot(Scratch->Coefficients, Setup->Degree, Scratch->Roots, IntervalCheck(check));
    hit.Undecided = Scratch->Roots.Undecided;
    if (s) {
      hit.Hit = true;
      hit.Depth = segment.Near + *s * (segment.Far - segment.Near);
    }
    return hit;
  }
};

}  // namespace

Rgb ExactColor(const OptionStages& stages, const ExactSetup& setup, const Ray& ray, double depth,
               GradientScratch& scratch) {
  const Vector3D at = PointAt(ray, depth);
  return stages.VertexColor(SurfaceColor(setup.View), ExactNormal(setup, ray, at, scratch), at);
}

Vector3D ExactNormal(const ExactSetup& setup, const Ray& ray, const Vector3D& at,
                     GradientScratch& scratch) {
  return NormalOrEye(ExactGradient(*setup.Program, setup.View, at, scratch), ray);
}

Vector3D NormalOrEye(Vector3D normal, const Ray& ray) {
  constexpr double kMinNormalLength = 1e-25;  // VertexStages::Brightness's own limit
  const double length = std::sqrt(normal.X * normal.X + normal.Y * normal.Y + normal.Z * normal.Z);
  if (!(length >= kMinNormalLength)) {
    normal = Vector3D{-ray.Direction.X, -ray.Direction.Y, -ray.Direction.Z};
  }
  return normal;
}

ExactOutcome DrawExactPicture(const PostfixProgram& program, const RenderSettings& settings,
                              const ViewState& view, const PictureOptions& options,
                              ViewImages& drawn, ExactScratch& scratch, ProgressHook progress,
                              ExactCores cores, int pixelStep, const PostfixProgram* clipG,
                              DepthBuffer* nearness) {
  const int step = std::clamp(pixelStep, 1, kMaxExactStep);
  const int width = drawn.Image.Width();
  const int height = drawn.Image.Height();
  const ExactSetup setup = SetUpExact(program, settings, view);
  const ExactSetup gSetup = clipG != nullptr ? SetUpExact(*clipG, settings, view) : ExactSetup();
  const RayClip clip{&options.Clip, clipG != nullptr ? &gSetup : nullptr};
  const OptionStages stages(settings, view, options, width, height);
  const int tilesAcross = (width + kExactTile - 1) / kExactTile;
  const int tilesDown = (height + kExactTile - 1) / kExactTile;
  const int tiles = tilesAcross * tilesDown;
  std::atomic<int> done{0};
  std::mutex publish;

  const DepthRange depths = BoxDepths(setup);
  for (RayScratch& part : scratch.Parts) SetParameters(setup.View, part.Intervals.Point);
  ColorRays look;
  ColorSource source;
  if (options.Color.Active()) {
    source =
        ColorSourceOf(options, program, scratch.ColorProgram, scratch.ColorFormula, setup.View);
    ClearColorBuffers({scratch.ColorPoints, scratch.ColorNormals, scratch.ColorValues}, width,
                      height);
    look = ColorRays{&source, scratch.ColorPoints.data(), scratch.ColorNormals.data(),
                     scratch.ColorValues.data(), width};
  }
  // Both parts are built here alone, so a field added to Part is set for
  // both threads alike.
  const auto makePart = [&](std::size_t thread, ProgressHook* hook, ExactTileBuffer* tile) {
    return Part{.Setup = &setup,
                .Stages = &stages,
                .Clip = &clip,
                .Back = options.BackColor,
                .Drawn = &drawn,
                .Scratch = &scratch.Parts[thread],
                .Done = &done,
                .Progress = hook,
                .Width = width,
                .Height = height,
                .TilesAcross = tilesAcross,
                .Tiles = tiles,
                .Depths = depths,
                .Rows = &scratch.Rows[thread],
                .Step = step,
                .Look = &look,
                .Jets = &scratch.Jets[thread],
                .Tile = tile,
                .Publish = &publish,
                .Nearness = nearness};
  };
  Part mine = makePart(0, &progress, nullptr);
  Part helper = makePart(1, nullptr, &scratch.Tile);
  ShareLayers(tiles, 1, mine, cores == ExactCores::Two ? &helper : nullptr);
  const bool finished = done.load(std::memory_order_relaxed) == tiles;
  if (finished && look.Source != nullptr) {
    SeenRange seen = mine.Tally.Seen;
    seen.Join(helper.Tally.Seen);
    ColorHitPixels(stages, setup.View, options, look, seen, step, drawn);
  }
  return Join(mine.Tally, helper.Tally, finished);
}

ExactOutcome DrawExactPictureReference(const PostfixProgram& program,
                                       const RenderSettings& settings, const ViewState& view,
                                       const PictureOptions& options, ViewImages& drawn,
                                       GradientScratch& scratch, const PostfixProgram* clipG,
                                       DepthBuffer* nearness) {
  const int width = drawn.Image.Width();
  const int height = drawn.Image.Height();
  const ExactSetup setup = SetUpExact(program, settings, view);
  const ExactSetup gSetup = clipG != nullptr ? SetUpExact(*clipG, settings, view) : ExactSetup();
  const RayClip clip{&options.Clip, clipG != nullptr ? &gSetup : nullptr};
  const OptionStages stages(settings, view, options, width, height);
  ViewState point = view;
  PartTally tally;
  ColorRays look;
  ColorSource source;
  std::vector<Vector3D> lookPoints, lookNormals;
  std::vector<double> lookValues;
  PostfixProgram color;
  FormulaScratch formula;
  JetScratch jets;
  if (options.Color.Active()) {
    source = ColorSourceOf(options, program, color, formula, setup.View);
    ClearColorBuffers({lookPoints, lookNormals, lookValues}, width, height);
    look = ColorRays{&source, lookPoints.data(), lookNormals.data(), lookValues.data(), width};
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::optional<Ray> ray = PixelRay(view, PixelPoint{x, y});
      if (!ray) continue;
      if (clip.Active()) {
        const RegionHit hit = FirstHitInRegionReference(setup, clip, *ray, point);
        const ExactHit& found = hit.Found;
        if (!found.Failure.empty()) {
          tally.Failed(static_cast<long long>(y) * width + x, found.Failure);
        }
        if (!found.Hit) continue;
        ++tally.Hits;
        if (look.Source != nullptr && !hit.Cap) {
          look.Keep(x, y, setup, *ray, PointAt(*ray, found.Depth), scratch, jets, tally);
        }
        PutPixel(drawn, x, y,
                 hit.Cap
                     ? stages.VertexColor(options.BackColor, hit.Normal, PointAt(*ray, found.Depth))
                     : ExactColor(stages, setup, *ray, found.Depth, scratch));
        continue;
      }
      const ReferenceHit hit = FirstHitReference(setup, *ray, point);
      if (!hit.Failure.empty()) tally.Failed(static_cast<long long>(y) * width + x, hit.Failure);
      if (!hit.Hit) continue;
      ++tally.Hits;
      if (look.Source != nullptr) {
        look.Keep(x, y, setup, *ray, PointAt(*ray, hit.Depth), scratch, jets, tally);
      }
      PutPixel(drawn, x, y, ExactColor(stages, setup, *ray, hit.Depth, scratch));
      if (nearness != nullptr) {
        nearness->Row(y)[x] = static_cast<float>(stages.NearnessOf(PointAt(*ray, hit.Depth)));
      }
    }
  }
  if (look.Source != nullptr) {
    ColorHitPixels(stages, view, options, look, tally.Seen, 1, drawn);
  }
  return Join(tally, PartTally{}, true);
}

}  // namespace isoshade
