/*
 * Records a GIF in two passes over the same frames, one frame per Step, because the palette must
 * be chosen from all their colours before the first is encoded.
 */
#include "app/gif_recording.h"

#include <utility>

namespace isoshade {

// frames_ is built from the members request_ and describe_, so both must stay declared before it;
// the parameter describe has been moved from by then.
GifRecording::GifRecording(const AnimationRequest& request, EngineContext& context,
                           DescribeRunFailure describe)
    : request_(request),
      describe_(std::move(describe)),
      frames_(request_, context, describe_),
      palette_(std::make_unique<GifPalette>()) {}

AnimationResult GifRecording::Begin() { return frames_.Begin(); }

std::string GifRecording::Step(ProgressHook keepGoing) {
  if (Finished()) return {};
  const int frames = request_.Frames;
  // With 10 frames, done_ 3 counts the frame of index 3 and done_ 13 writes it.
  const int index = done_ < frames ? done_ : done_ - frames;
  const Bitmap24* frame = nullptr;
  std::string message = frames_.Draw(index, frame, keepGoing);
  // done_ is not advanced, so Finished stays false after a failure.
  if (!message.empty()) return message;
  if (done_ == 0) {
    width_ = frame->Width();
    height_ = frame->Height();
  }
  // WriteAnimation's check: every frame is the first one's size.
  if (frame->Width() != width_ || frame->Height() != height_) {
    return "frame " + std::to_string(index + 1) + " has another size than the first";
  }
  if (done_ < frames) {
    palette_->Count(frame->Data(), width_, height_, frame->Stride());
    if (done_ + 1 == frames) {
      palette_->Choose();
      message = encoder_.Begin(width_, height_, palette_->Colors(), GifFrameDelay(request_.Fps));
      if (!message.empty()) return message;
    }
  } else {
    encoder_.AddFrame(*frame, *palette_);
    if (done_ + 1 == Steps()) encoder_.Finish();
  }
  ++done_;
  return {};
}

}  // namespace isoshade
