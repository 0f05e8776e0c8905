// The checks of an animation request that the command line's animate and
// the desktop program's Record… both make before recording. In: what was
// asked (a turn or a parameter, frames, rate, a sweep's range texts). Out:
// the request's moving part filled in, or the input that fails with its
// bounds; each program words the message itself.
#pragma once

#include <string_view>

#include "app/record_animation.h"

namespace isoshade {

inline constexpr int kMaxAnimationFrames = 100000;
inline constexpr int kMinAnimationFps = 1;
inline constexpr int kMaxAnimationFps = 100;

// A turn may be one frame; a sweep's first frame is From and its last To.
int MinAnimationFrames(bool turn);

struct AnimationInputs {
  bool Turn = false;
  int Parameter = -1;  // a sweep's index into kParameterFields; -1: none named
  int Frames = 0;
  int Fps = 25;
  std::string_view From;  // a sweep's range as typed
  std::string_view To;
};

// The inputs in the order they are checked.
enum class AnimationInput {
  None,        // all is well
  Frames,      // outside Min..Max (MinAnimationFrames..kMaxAnimationFrames)
  Fps,         // outside Min..Max (kMinAnimationFps..kMaxAnimationFps)
  Parameter,   // a sweep names no parameter
  Range,       // From or To is not a number (ReadRealText)
  EmptyRange,  // From and To are equal: nothing would move
};

struct AnimationCheck {
  AnimationInput Failing = AnimationInput::None;
  int Min = 0;  // the bounds of Frames or Fps when one of them fails
  int Max = 0;
};

// Checks the inputs in AnimationInput's order and stops at the first that
// fails. On success sets the request's Turn, Swept (EditAlfa for a turn),
// From, To (read for a sweep), Frames and Fps; otherwise leaves it as it was.
AnimationCheck CheckAnimationInputs(const AnimationInputs& inputs, AnimationRequest& request);

}  // namespace isoshade
