#include "app/draw_picture.h"

#include <unistd.h>

#include <limits>
#include <new>
#include <optional>
#include <span>

#include "app/clip_store.h"
#include "base/messages.h"
#include "formula/compile_postfix.h"
#include "raster/average_blocks.h"
#include "trace/store_color_values.h"
#include "view/color_stage.h"
#include "view/draw_legend.h"
#include "view/draw_overlay.h"
#include "view/draw_shaded_surface.h"
#include "view/draw_shaded_surface_banded.h"
#include "view/draw_shaded_surface_reference.h"
#include "view/draw_shaded_surface_with_options.h"
#include "view/draw_shaded_surface_with_options_reference.h"
#include "view/saddle_patches.h"
#include "view/shade_vertex.h"
#include "view/surface_nearness.h"
#include "view/vertex_coloring.h"
#include "view/window_mapping.h"

namespace isoshade {

namespace {

constexpr std::uint8_t kBackgroundRed = 255;
constexpr std::uint8_t kBackgroundGreen = 255;
constexpr std::uint8_t kBackgroundBlue = 230;

std::size_t BitmapBytes(int width, int height) {
  const std::size_t stride = (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
  return stride * static_cast<std::size_t>(height);
}

bool HasSize(const ViewImages& images, int width, int height) {
  return images.Image.Width() == width && images.Image.Height() == height &&
         images.MemoryImage.Width() == width && images.MemoryImage.Height() == height;
}

void SizeImages(ViewImages& images, int width, int height) {
  if (HasSize(images, width, height)) return;
  // The old pair goes first, so that the new one fits where it was.
  images.Image = Bitmap24();
  images.MemoryImage = Bitmap24();
  SetupImage(images, width, height);
  SetupMemoryImage(images, width, height);
}

// The exact view finds the nearest point along each ray itself; the lines
// drawn with the surface need the nearness of what each pixel shows.
bool UsesDepthBuffer(const PictureOptions& options) {
  return (options.Depth && !options.Exact) || NeedsOverlay(options);
}

}  // namespace

std::size_t PictureBytes(const PictureOptions& options) {
  std::size_t bytes = 2 * BitmapBytes(options.Width, options.Height);
  const int drawnWidth = options.Width * options.Smooth;
  const int drawnHeight = options.Height * options.Smooth;
  if (options.Smooth > 1) bytes += 2 * BitmapBytes(drawnWidth, drawnHeight);
  if (UsesDepthBuffer(options)) {
    bytes += sizeof(float) * static_cast<std::size_t>(drawnWidth) *
             static_cast<std::size_t>(drawnHeight);
  }
  return bytes;
}

std::size_t DefaultPictureMemoryLimit() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(pages) / 4 * 3 * static_cast<std::size_t>(pageSize);
}

std::string_view PreparePicture(EngineContext& context, const PictureOptions& options,
                                std::size_t memoryLimit) {
  if (PictureBytes(options) > memoryLimit) return msg::kPictureTooLarge;
  const int drawnWidth = options.Width * options.Smooth;
  const int drawnHeight = options.Height * options.Smooth;
  try {
    SizeImages(context.Images, options.Width, options.Height);
    if (options.Smooth > 1) {
      SizeImages(context.Large, drawnWidth, drawnHeight);
    } else if (context.Large.Image.Width() != 0) {
      context.Large = ViewImages();  // not needed at this size: give it back
    }
    if (UsesDepthBuffer(options)) SetupDepthBuffer(context.Depth, drawnWidth, drawnHeight);
  } catch (const std::bad_alloc&) {
    // Whatever was half made is given back; the next run sizes afresh.
    context.Large = ViewImages();
    context.Depth = DepthBuffer();
    if (!HasSize(context.Images, options.Width, options.Height)) {
      context.Images = ViewImages();
      try {
        SizeImages(context.Images, kDefaultPictureSide, kDefaultPictureSide);
      } catch (const std::bad_alloc&) {
      }
    }
    return msg::kPictureTooLarge;
  }
  ViewImages& drawn = DrawnImages(context, options);
  FillBackground(drawn, kBackgroundRed, kBackgroundGreen, kBackgroundBlue);
  if (options.Smooth > 1) {
    // The picture shown while the smoothed one is drawn.
    FillBackground(context.Images, kBackgroundRed, kBackgroundGreen, kBackgroundBlue);
  }
  if (UsesDepthBuffer(options)) ClearDepthBuffer(context.Depth);
  return {};
}

ViewImages& DrawnImages(EngineContext& context, const PictureOptions& options) {
  return options.Smooth > 1 ? context.Large : context.Images;
}

std::string_view SetUpPictureMapping(EngineContext& context, const PictureOptions& options) {
  ViewState& view = context.View;
  const Bitmap24& drawn = DrawnImages(context, options).Image;
  const std::string_view message = SetWindowMapping(view, view.WinX1, view.WinX2, view.WinY1,
                                                    view.WinY2, drawn.Width(), drawn.Height());
  if (message.empty() && options.Smooth > 1) {
    const double shift = (options.Smooth - 1) / 2.0;
    view.MapOffsetX += shift;
    view.MapOffsetY += shift;
  }
  return message;
}

bool DrawPicture(EngineContext& context, const PictureOptions& options, ProgressHook progress,
                 PassForm form, DrawnCounts* counts) {
  ViewImages& drawn = DrawnImages(context, options);
  const bool smooth = options.Smooth > 1;
  // A smoothed picture reaches context.Images when the drawing is done, just
  // before the last progress call shows it.
  // The lines drawn with the surface go in first, at the size drawn.
  // With a colour function the legend of a whole drawing goes in after the
  // lines, over them, before the picture is averaged and shown.
  const ColorStage* legend = nullptr;
  bool averaged = false;
  auto average = [&](bool whole) {
    if (averaged) return;
    if (NeedsOverlay(options)) {
      averaged = true;
      // Without Depth the drawing kept no nearness: it is found apart.
      if (!options.Depth) {
        FillSurfaceNearness(context.Store, context.Settings, context.View, options, context.Depth);
      }
      DrawOverlay(context.Settings, context.View, options, drawn.Image, context.Depth);
    }
    if (whole && legend != nullptr) {
      DrawLegend(drawn.Image, *legend);
      legend = nullptr;
    }
    if (!smooth) return;
    AverageBlocks(drawn.Image, options.Smooth, context.Images.Image);
    averaged = true;
  };
  auto hook = [&](int done, int total) {
    if (done == total) average(true);
    return progress(done, total);
  };
  const bool reference = form == PassForm::Reference;
  context.ColorNoValue = 0;
  context.ColorFailureMessage = {};
  bool finished = false;
  DrawnCounts unused;
  DrawnCounts& tally = counts != nullptr ? *counts : unused;
  // With a clip region the triangles drawn are the store's cut to it.
  const ClipRegion& clip = options.Clip;
  PostfixProgram clipProgram;
  const PostfixProgram* clipG = clip.Active() ? CompileClipG(clip, clipProgram) : nullptr;
  const TriangleStore* store = &context.Store;
  if (clip.Active()) {
    if (!context.Clipped) context.Clipped = std::make_unique<TriangleStore>();
    // With Depth the caps of the planes and the box go first, in the back
    // colour (two-sided colour, their normals turned away from the eye);
    // the surface drawn after them wins where they meet at equal depth.
    PostfixProgram f;
    if (clip.Caps && options.Depth && (clip.PlaneCount > 0 || clip.HasBox) &&
        CompilePostfix(context.Settings.Formula, f).empty()) {
      ClipCaps(clip, clipG, f, context.Settings, context.View, context.ClippedCaps);
      PictureOptions capOptions = options;
      capOptions.TwoSided = true;
      context.Clipped->TriangleCount = 0;  // no triangles: the caps go as patches
      const auto quiet = [](int, int) { return true; };
      if (reference) {
        DrawShadedSurfaceWithOptionsReference(*context.Clipped, context.ClippedCaps,
                                              context.Settings, context.View, capOptions, drawn,
                                              context.Depth, quiet, nullptr);
      } else {
        DrawShadedSurfaceWithOptions(*context.Clipped, context.ClippedCaps, context.Settings,
                                     context.View, capOptions, drawn, context.Depth, quiet,
                                     nullptr);
      }
    }
    ClipStore(context.Store, clip, clipG, context.Settings, context.View, *context.Clipped);
    store = context.Clipped.get();
  }
  if (NeedsOptionsPass(options)) {
    // With Depth the saddle faces of the lattice the store was extracted
    // from are covered too (view/saddle_patches.h): the grid is the one
    // sampled for the store, also when kept triangles are drawn again.
    if (options.Depth) FindSaddlePatches(context.Grid, context.SaddlePatches);
    std::span<const Triangle> patches = options.Depth
                                            ? std::span<const Triangle>(context.SaddlePatches)
                                            : std::span<const Triangle>();
    if (clip.Active() && options.Depth) {
      ClipTriangles(patches, clip, clipG, context.Settings, context.View, context.ClippedPatches);
      patches = context.ClippedPatches;
    }
    // The colour function at every vertex drawn first, so the map spans
    // what is drawn.
    std::optional<ColorStage> stage;
    VertexColoring coloring;
    if (options.Color.Active()) {
      // F compiled a second time: a kept surface is redrawn without its
      // program. Both texts compiled before this drawing was asked for.
      CompilePostfix(context.Settings.Formula, context.ColorSurface, context.Formula);
      if (options.Color.By == ColorBy::Formula) {
        CompilePostfix(options.Color.Formula, context.ColorProgram, context.Formula);
      }
      const ColorSource source{options.Color.By, options.Color.Axis, &context.ColorSurface,
                               &context.ColorProgram, &context.View};
      const StoreValues values =
          StoreColorValues(*store, patches, context.Settings, context.View, source, context.Jets,
                           context.ColorCache, context.ColorValues);
      context.ColorNoValue = values.NoValue;
      context.ColorFailureMessage = values.Failure;
      stage.emplace(options.Color, SurfaceColor(context.View), values.Seen);
      coloring = VertexColoring{&*stage, context.ColorValues};
      if (options.Color.Legend) legend = &*stage;
    }
    const VertexColoring* withColor = stage ? &coloring : nullptr;
    finished = reference ? DrawShadedSurfaceWithOptionsReference(
                               *store, patches, context.Settings, context.View, options, drawn,
                               context.Depth, hook, &tally, withColor)
                         : DrawShadedSurfaceWithOptions(*store, patches, context.Settings,
                                                        context.View, options, drawn, context.Depth,
                                                        hook, &tally, withColor);
  } else if (form == PassForm::Banded) {
    // Nobody watches this picture grow: the hook goes to the pass as it is,
    // and a smoothed picture is averaged once the pass is over.
    finished = DrawShadedSurfaceBanded(*store, context.Settings, context.View, drawn,
                                       context.Banded, tally, progress);
  } else {
    finished = reference
                   ? DrawShadedSurfaceReference(*store, context.Settings, context.View, drawn, hook,
                                                &tally)
                   : DrawShadedSurface(*store, context.Settings, context.View, drawn, hook, &tally);
  }
  average(false);  // also what a stopped pass drew
  return finished;
}

}  // namespace isoshade
