// Everything that outlives one run of the Start command: the view state,
// the value grid, the triangle store and the two images. Created once by
// the program and passed explicitly to every stage, so tests can make
// fresh ones. It is large (the grid alone is 8 MB): keep it on the heap.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "formula/formula_scratch.h"
#include "raster/depth_buffer.h"
#include "raster/view_images.h"
#include "surface/triangle_store.h"
#include "surface/value_grid.h"
#include "trace/draw_exact_picture.h"
#include "trace/exact_hessian.h"
#include "trace/store_color_values.h"
#include "view/draw_shaded_surface_banded.h"

namespace isoshade {

inline constexpr int kPictureSide = 500;  // the view window's picture, pixels

struct EngineContext {
  ViewState View;
  ValueGrid Grid;
  TriangleStore Store;
  ViewImages Images;
  // Memory a run reuses instead of allocating: the settings it reads (every
  // field is read again by each run) and the working texts of compilation.
  RenderSettings Settings;
  FormulaScratch Formula;
  // The picture options' buffers, sized once per size and kept: the picture
  // drawn at Smooth times the size (only with smoothing) and the depth
  // buffer of the picture drawn (only with Depth). See app/draw_picture.h.
  ViewImages Large;
  DepthBuffer Depth;
  // The covers of the lattice's saddle faces the Depth drawing adds
  // (FindSaddlePatches), found again for every drawing with Depth.
  std::vector<Triangle> SaddlePatches;
  // The projected triangles of the drawing shared by both cores
  // (PassForm::Banded), grown to the largest store drawn that way.
  BandedDrawScratch Banded;
  // The rays' working memory of the exact view (about 200 kB), made by
  // the first exact picture and kept (app/draw_exact_view.h).
  std::unique_ptr<ExactScratch> Exact;
  // The stored triangles and saddle patches cut to a clip region
  // (app/clip_store.h), made by the first clipped drawing and kept.
  std::unique_ptr<TriangleStore> Clipped;
  std::vector<Triangle> ClippedPatches;
  std::vector<Triangle> ClippedCaps;  // the lattice view's caps (ClipCaps)
  // With a colour function (PictureOptions::Color) in the lattice view: the
  // colour formula compiled, the values at the vertices drawn (kept
  // between runs), the derivatives' working memory, and how many vertices
  // of the last drawing had no value, with the formula's first message.
  PostfixProgram ColorProgram;
  PostfixProgram ColorSurface;  // F again, for its derivatives at the vertices
  std::vector<double> ColorValues;
  JetScratch Jets;
  VertexValueCache ColorCache;
  long long ColorNoValue = 0;
  std::string_view ColorFailureMessage;
};

// What the view window does when it is created: the surface colour red 10,
// green 150, blue 255 and both images 500 x 500 and white. The rest of the
// view state stays zero.
void PrepareViewWindow(EngineContext& context);

}  // namespace isoshade
