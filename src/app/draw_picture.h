// The picture options in a run: the buffers they need, the clearing and
// mapping, and the drawing of the stored triangles with them. In: the
// engine context (view state and store already set up) and one
// PictureOptions value. Out: the picture in context.Images.Image.
//
// A caller that redraws the kept triangles without extracting them again
// (after the view changed) runs PreparePicture, then SetUpPictureMapping
// once the view state's window is set, then DrawPicture, with the same
// options value each time.
#pragma once

#include <cstddef>
#include <string_view>

#include "app/engine_context.h"
#include "app/pass_form.h"
#include "base/picture_options.h"
#include "view/drawn_counts.h"
#include "view/progress_hook.h"

namespace isoshade {

// The bytes the buffers for these options take: the picture and its hidden
// twin, with smoothing the same at Smooth times the size, with Depth four
// bytes per pixel drawn (not with Exact, which needs no depth buffer).
std::size_t PictureBytes(const PictureOptions& options);

// What PreparePicture allows by default: three quarters of the machine's
// memory (or everything, where the system does not tell).
std::size_t DefaultPictureMemoryLimit();

// Sizes context.Images to Width x Height, and with smoothing
// context.Large to Smooth times that, and with Depth (without Exact)
// context.Depth to the picture drawn. Buffers already of the right size are kept (a run at an
// unchanged size allocates nothing). Then clears the picture drawn to the
// background (255, 255, 230) and the depth buffer. Returns
// msg::kPictureTooLarge when the buffers would need more than memoryLimit
// bytes (nothing is changed then) or cannot be allocated (the picture is
// then a white 500 x 500 one, and the other buffers are given back).
std::string_view PreparePicture(EngineContext& context, const PictureOptions& options,
                                std::size_t memoryLimit = DefaultPictureMemoryLimit());

// The images the triangles are drawn into: context.Large with smoothing,
// context.Images otherwise.
ViewImages& DrawnImages(EngineContext& context, const PictureOptions& options);

// SetWindowMapping from the view state's window onto the picture drawn,
// with a smoothed picture's mapping moved by (Smooth - 1) / 2 pixels, so
// that each block of Smooth x Smooth pixels is centred where the pixel it
// becomes lies. Returns SetWindowMapping's message.
std::string_view SetUpPictureMapping(EngineContext& context, const PictureOptions& options);

// Draws the stored triangles with the pass `form` chooses (app/pass_form.h):
// when no option changes the drawing itself (NeedsOptionsPass),
// DrawShadedSurface (Fast), DrawShadedSurfaceBanded into context.Banded
// (Banded: both cores, the same picture, the hook asked between chunks of
// work only) or DrawShadedSurfaceReference (Reference); otherwise
// DrawShadedSurfaceWithOptions (Fast, Banded) or its reference. Then
// averages a smoothed picture into context.Images.Image (also when the hook
// stopped the pass). Returns false when the progress hook stopped the pass.
// With `counts`, the pass counts what it draws and leaves out as it goes
// (complete when it ran to the end): with Depth nothing is left out, since
// triangles are clipped instead. With a clip region (options.Clip) the
// store's triangles are cut to it first (ClipStore, into context.Clipped)
// and those are drawn; the store itself is left as it is.
bool DrawPicture(EngineContext& context, const PictureOptions& options, ProgressHook progress,
                 PassForm form = PassForm::Fast, DrawnCounts* counts = nullptr);

}  // namespace isoshade
