// In: a compiled program, the run's settings (the definition box), the view
// state as PrepareView leaves it (eye, light, mapping onto the picture
// drawn, colour, parameters), the picture options and the picture drawn,
// cleared. Out: every pixel whose eye ray meets F = 0 inside the box
// coloured as the mesh view colours a vertex there; the others untouched.
//
// The fast pass: the picture in tiles of kExactTile x kExactTile pixels,
// handed out one at a time to this thread and the helper thread
// (ShareLayers). Each tile is narrowed to the depths where F = 0 may lie
// along its rays, slab by slab, and halved down to blocks of kExactLeaf
// pixels a side, each narrowed again (LiveDepths): a block without such
// depths is background, and each ray searches only its block's depths.
// A polynomial of degree <= kMaxRowDegree is restricted once per row of a
// tile (RestrictToRow) and each ray takes its own from it (RowToSegment);
// other polynomials are restricted per ray, and so is a ray whose segment
// lies too far from the rows' middle depth for the row's polynomial to
// hold its digits (kRowShiftLimit). The first root is found by
// Bernstein subdivision (FirstRoot), any other formula's by interval
// bisection, and the hit is shaded with its exact gradient
// (ExactGradient). Each pixel's colour depends on
// its ray alone, so the picture is the same on one core and on two. The
// progress hook is asked on this thread after each of its tiles, while the
// helper thread writes no pixel (it draws a tile apart and copies it in
// between the hook's calls), so the hook may show the picture as it grows;
// a stop takes effect within a tile on either thread.
//
// Its reference, DrawExactPictureReference: one thread, row by row, each
// ray sampled densely with the evaluator and the first sign change
// bisected (FirstHitReference); held to the fast pass by
// tests/trace/exact_reference_test.cpp (same hit or miss where the
// reference is unambiguous, depth within a footprint).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/picture_options.h"
#include "base/render_settings.h"
#include "base/view_state.h"
#include "formula/formula_scratch.h"
#include "formula/postfix_program.h"
#include "raster/depth_buffer.h"
#include "raster/view_images.h"
#include "trace/exact_hessian.h"
#include "trace/first_hit.h"
#include "trace/row_polynomial.h"
#include "view/color_stage.h"
#include "view/option_stages.h"
#include "view/progress_hook.h"

namespace isoshade {

inline constexpr int kExactTile = 32;
// Blocks of a tile are narrowed to the depths where F = 0 may lie in this
// many slabs at a time, and halved down to this many pixels a side.
inline constexpr int kExactSlabs = 8;
inline constexpr int kExactLeaf = 8;
// The coarsest pixel step, and the side of the pixels a tile writes at it.
inline constexpr int kMaxExactStep = 8;
inline constexpr int kExactTileSpan = kExactTile + kMaxExactStep - 1;
using ExactTileBuffer = std::array<std::uint8_t, 3 * kExactTileSpan * kExactTileSpan>;

// The polynomials of one tile's rows (RestrictToRow), built when a row's
// first ray is searched.
struct TileRows {
  RowPolynomialScratch Polynomial;
  std::array<RowCoefficients, kExactTile> Rows;
  std::array<bool, kExactTile> Ready;
  bool MiddleSet = false;
  double Middle = 0.0;  // the depth (fraction w) the rows' polynomials are about
};

// The rays' working memory of both threads, kept by the caller (about
// 600 kB: allocate it once, e.g. with std::make_unique).
struct ExactScratch {
  std::array<RayScratch, 2> Parts;
  std::array<TileRows, 2> Rows;
  ExactTileBuffer Tile;  // the helper thread's tile
  // With a colour function (PictureOptions::Color): each thread's
  // derivatives, the colour formula compiled, and the hit point (NaN
  // where none), its shading normal and the function's value there (NaN
  // where none) of every pixel, sized per picture.
  std::array<JetScratch, 2> Jets;
  PostfixProgram ColorProgram;
  FormulaScratch ColorFormula;
  std::vector<Vector3D> ColorPoints;
  std::vector<Vector3D> ColorNormals;
  std::vector<double> ColorValues;
};

enum class ExactCores { One, Two };

struct ExactOutcome {
  bool Finished = true;  // false when the progress hook stopped the picture
  // Rays along which F failed somewhere (division by zero, a logarithm's
  // argument, ...): such a place is no surface, the ray goes on behind it,
  // and the pixel shows what lies there (the background when nothing
  // does). Failure is the evaluator's message of the first such ray in
  // row order, for the run's status line, "" when none failed.
  long long FailedRays = 0;
  std::string_view Failure;
  long long Hits = 0;  // pixels that show the surface
  // Rays whose root search (FirstRoot or FirstRootByIntervals) ran out of
  // its budget of pieces and decided the pieces left at the width they
  // had: the pixel may show the surface where F only comes near 0, or,
  // where F could not be bounded, miss. The reference samples every ray
  // alike and counts none.
  long long UndecidedRays = 0;
  // With a colour function: hits where it had no value (drawn in
  // kNoValueColor), and the colour formula's message at the first in row
  // order ("" when it did not fail).
  long long NoColorValue = 0;
  std::string_view ColorFailure;
  // The colour function's values the rays met: the range of a legend
  // drawn again over the picture (DrawExactView, over the axes and box).
  SeenRange ColorSeen;
};

// The colour of the surface at a hit: OptionStages::VertexColor with the
// gradient as the normal (the surface colour, with Two-sided the back
// colour where the gradient points away from the eye; brightness from the
// light; Ambient). Where the gradient vanishes or has no direction (a
// singular point, every point of F = g²), the normal is taken towards the
// eye: the front colour at the brightness of a surface facing the viewer.
// `stages` is made from the run's settings, the view, the options and the
// picture's size.
Rgb ExactColor(const OptionStages& stages, const ExactSetup& setup, const Ray& ray, double depth,
               GradientScratch& scratch);
// The normal ExactColor shades with: the exact gradient, or towards the
// eye where it vanishes.
Vector3D ExactNormal(const ExactSetup& setup, const Ray& ray, const Vector3D& at,
                     GradientScratch& scratch);
// A gradient as ExactNormal takes it: towards the eye when it vanishes.
// With a colour function that differentiates F (|grad F|, the curvatures)
// the hits are shaded with the gradient of those derivatives, which may
// differ from ExactGradient's in the last digits (the quotients are formed
// in another order): the picture is another one anyway.
Vector3D NormalOrEye(Vector3D gradient, const Ray& ray);

// With a pixelStep k > 1 (a coarse frame, e.g. while the pointer drags;
// at most kMaxExactStep),
// only the pixels whose column and row are multiples of k are searched,
// and each fills the k x k pixels from it to the right and down with its
// colour (the background stays where it misses): each such pixel equals
// that pixel of the picture at step 1, and Hits counts the rays that hit.
//
// options.Clip cuts every ray to the clip region (trace/clip_ray.h); clipG
// is its G compiled (null when the region has none). With caps, a ray that
// enters the region where F < 0 shows the cut face there in the back
// colour, shaded with the region's normal, also in blocks the culling
// finds without a root.
//
// With a depth buffer the size of the picture, every pixel coloured also
// takes the nearness of its hit (OptionStages::NearnessOf).
//
// With a colour function (options.Color active) the picture takes two
// passes: the rays as above, each hit keeping its depth and the function's
// value there, then (once every ray is done) each hit coloured from the
// value through the map over the range seen or given, shaded with its
// gradient as ExactColor shades, the level lines marked between
// neighbouring hits and the legend drawn (DrawLegend). At a pixel step k
// the range seen is that of the rays cast and the lines are marked between
// pixels k apart, so a coarse frame's pixel may differ from the step-1
// picture's there (with a given range and no lines it does not). The cut
// faces of a clip region keep the back colour.
ExactOutcome DrawExactPicture(const PostfixProgram& program, const RenderSettings& settings,
                              const ViewState& view, const PictureOptions& options,
                              ViewImages& drawn, ExactScratch& scratch, ProgressHook progress,
                              ExactCores cores = ExactCores::Two, int pixelStep = 1,
                              const PostfixProgram* clipG = nullptr,
                              DepthBuffer* nearness = nullptr);

ExactOutcome DrawExactPictureReference(const PostfixProgram& program,
                                       const RenderSettings& settings, const ViewState& view,
                                       const PictureOptions& options, ViewImages& drawn,
                                       GradientScratch& scratch,
                                       const PostfixProgram* clipG = nullptr,
                                       DepthBuffer* nearness = nullptr);

}  // namespace isoshade
