/*
 * Turns the inputs of a turn or a sweep into the moving part of a request. The range texts are
 * read into locals and the request is written after the last check, so a refusal leaves no
 * half-filled request.
 */
#include "app/animation_request.h"

#include <string>

#include "app/real_text.h"

namespace isoshade {

int MinAnimationFrames(bool turn) { return turn ? 1 : 2; }

AnimationCheck CheckAnimationInputs(const AnimationInputs& inputs, AnimationRequest& request) {
  const int minFrames = MinAnimationFrames(inputs.Turn);
  if (inputs.Frames < minFrames || inputs.Frames > kMaxAnimationFrames) {
    return {AnimationInput::Frames, minFrames, kMaxAnimationFrames};
  }
  if (inputs.Fps < kMinAnimationFps || inputs.Fps > kMaxAnimationFps) {
    return {AnimationInput::Fps, kMinAnimationFps, kMaxAnimationFps};
  }
  double from = 0.0;
  double to = 0.0;
  if (!inputs.Turn) {
    // Must pass before the index is used on kParameterFields below.
    if (inputs.Parameter < 0 || inputs.Parameter >= kParameterCount) {
      return {AnimationInput::Parameter};
    }
    if (!ReadRealText(std::string(inputs.From), from) ||
        !ReadRealText(std::string(inputs.To), to)) {
      return {AnimationInput::Range};
    }
    // Compares the numbers, not the texts; a sweep from high to low passes.
    if (from == to) return {AnimationInput::EmptyRange};
  }
  request.Turn = inputs.Turn;
  request.Swept = inputs.Turn ? PanelField::EditAlfa
                              : kParameterFields[static_cast<std::size_t>(inputs.Parameter)];
  request.From = from;
  request.To = to;
  request.Frames = inputs.Frames;
  request.Fps = inputs.Fps;
  return {};
}

}  // namespace isoshade
