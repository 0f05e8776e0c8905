// Recording an animation as a GIF one frame per call, for the page: its
// worker returns to its event loop between frames, so the page stays
// responsive and Cancel acts between them. In: the request (fields,
// options, what moves, frames, rate; Path and Format are not used), an
// engine context prepared as the view window is. Out: the GIF's bytes,
// equal to the file RecordAnimation writes for the same request with
// AnimationFormat::Gif: the same frames (AnimationFrames), the same palette
// (GifPalette) and the same file (GifEncoder, giflib's layout).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/animation_frames.h"
#include "app/engine_context.h"
#include "app/record_animation.h"
#include "io/gif_encoder.h"
#include "io/gif_palette.h"

namespace isoshade {

class GifRecording {
 public:
  GifRecording(const AnimationRequest& request, EngineContext& context,
               DescribeRunFailure describe);

  // The fields as given, once (AnimationFrames::Begin).
  AnimationResult Begin();

  // The next of Steps() steps: each frame is drawn twice, as WriteAnimation
  // draws a GIF's, first to count its colours, then (once the palette is
  // chosen) to write it. Returns "" or the message that ends the recording
  // (a frame's, or kAnimationCancelled when keepGoing says stop within it).
  std::string Step(ProgressHook keepGoing = ProgressHook());

  int Steps() const { return 2 * request_.Frames; }
  int Done() const { return done_; }
  bool Finished() const { return done_ == Steps(); }
  // The frames a second pass has written, or the first pass has counted.
  bool Writing() const { return done_ >= request_.Frames; }

  // The whole file once Finished.
  const std::vector<std::uint8_t>& File() const { return encoder_.Bytes(); }

 private:
  AnimationRequest request_;
  DescribeRunFailure describe_;
  AnimationFrames frames_;
  int done_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<GifPalette> palette_;
  GifEncoder encoder_;
};

}  // namespace isoshade
