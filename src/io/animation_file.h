// In: a path, the picture size, the frame rate and a source of frames. Out:
// an animated picture written whole or not at all: lossless animated WebP
// (".webp"), GIF (".gif", one palette for all frames) or a folder of
// numbered PNG files (a path ending in "/").
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "raster/bitmap24.h"

namespace isoshade {

enum class AnimationFormat { WebP, Gif, PngFolder };

// The format a path asks for by its extension (case-insensitive) or its
// trailing slash; false for anything else.
bool AnimationFormatFromPath(std::string_view path, AnimationFormat& format);

// Draws frame `index` (0-based) and returns it through `frame`, or returns
// the message that stops the animation. A source may be asked for the same
// frame more than once (a GIF takes two passes: one to choose the palette,
// one to write), so it must give the same picture each time.
using FrameSource = std::function<std::string(int index, const Bitmap24*& frame)>;

// Called after each frame is written with (frames done, frames in all);
// answering false cancels the animation, which then leaves no file.
using FrameProgress = std::function<bool(int done, int total)>;

inline constexpr std::string_view kAnimationCancelled = "cancelled";

// Writes `frames` frames of `width` x `height` at `fps` frames a second
// (1..100). Returns "" or the reason nothing was written: a frame's own
// message, kAnimationCancelled, a frame of another size, or a write
// failure ("cannot write 'path': ..."). Nothing is left at `path` on
// failure: a WebP or GIF goes through a temporary file; a PNG folder's
// frames are written under hidden names and put in place (replacing the
// frames of the same names) only once all are made, so the frames an
// earlier run left there stay as they were (a folder made here is removed
// again).
std::string WriteAnimation(const std::string& path, AnimationFormat format, int width, int height,
                           int fps, int frames, const FrameSource& source,
                           const FrameProgress& progress = {});

// The file name of frame `index` in a PNG folder: frame_00001.png for the
// first (five digits at least, as many as the count needs).
std::string PngFrameName(int index, int frames);

// Whether a file name is one PngFrameName gives for some frame and count:
// "frame_", five digits or more, ".png".
bool IsPngFrameName(std::string_view name);

}  // namespace isoshade
