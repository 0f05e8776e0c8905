// Which waiting request survives when another arrives, for the queues that
// hold what a person asks while a picture is drawn: FrameWorker's slot and
// the page's queue (src/web/site/page.js). In: the request that waits and
// the one that arrives, each its kind and its delta. Out: both wait, the
// new one replaces the old, or one request carries both deltas added.
//
// A request is a step from the state the engine holds (a wheel's notches,
// a key's turn) or, when it carries the whole state (Whole: FrameWorker's,
// the panel's texts), a picture of it. Of a moving view only the newest
// state matters, so a newer request replaces one that waits; steps that
// add up (the wheel's notches, the keys' turns) are added so that none is
// lost; files and other tasks each keep their place; a request that moves
// the view drops the full exact picture of the view it left.
#pragma once

#include <string_view>

namespace isoshade {

// In the order a queue sends them when several wait.
enum class RequestKind {
  Start,     // the surface built anew
  Task,      // a file, the gallery, the address, a saved scene, a mesh
  Press,     // a button pressed on the picture: the angles a drag starts from
  Drag,      // the pointer Dx, Dy pixels from the press
  Wheel,     // Notches about the picture's pixel X, Y
  Reset,     // Reset view
  Turn,      // the keyboard's turn by Dx, Dy pixels (Light: of the light)
  Slide,     // a slider moved, or Play's next frame
  TurnStep,  // Turn's next frame
  Option,    // a picture option: the picture drawn whole
  Refine,    // the full exact picture of a coarse frame's view
};

inline constexpr int kRequestKindCount = static_cast<int>(RequestKind::Refine) + 1;

// The kinds' names, as the page's queue names its requests.
constexpr std::string_view RequestKindName(RequestKind kind) {
  constexpr std::string_view kNames[kRequestKindCount] = {"Start",    "Task",   "Press", "Drag",
                                                          "Wheel",    "Reset",  "Turn",  "Slide",
                                                          "TurnStep", "Option", "Refine"};
  return kNames[static_cast<int>(kind)];
}

struct QueuedRequest {
  RequestKind Kind = RequestKind::Start;
  bool Whole = false;  // carries the whole state, not a step from it
  bool Light = false;  // Press, Turn: the right button, the light
  int Dx = 0;          // Drag: from the press; Turn: the step
  int Dy = 0;
  int X = 0;  // Wheel: the pixel zoomed about
  int Y = 0;
  int Notches = 0;  // Wheel: up (positive) zooms in
};

enum class Coalescing {
  KeepBoth,  // both wait; the queue sends them in RequestKind's order
  Replace,   // the incoming request alone waits
  Add,       // one request waits: the incoming with both steps (AddSteps)
};

constexpr bool MovesView(RequestKind kind) {
  switch (kind) {
    case RequestKind::Start:
    case RequestKind::Drag:
    case RequestKind::Wheel:
    case RequestKind::Reset:
    case RequestKind::Turn:
    case RequestKind::Slide:
    case RequestKind::TurnStep:
      return true;
    case RequestKind::Task:
    case RequestKind::Press:
    case RequestKind::Option:
    case RequestKind::Refine:
      return false;
  }
  return false;
}

constexpr Coalescing CoalesceRequest(const QueuedRequest& pending, const QueuedRequest& incoming) {
  // A task (a file, a mesh) is never a view's state: each one is done.
  if (pending.Kind == RequestKind::Task || incoming.Kind == RequestKind::Task) {
    return Coalescing::KeepBoth;
  }
  // The whole state stands for every state before it.
  if (incoming.Whole) return Coalescing::Replace;
  if (pending.Kind == RequestKind::Refine && MovesView(incoming.Kind)) return Coalescing::Replace;
  // A new press: the pointer's place is measured from it, not from the old.
  if (pending.Kind == RequestKind::Drag && incoming.Kind == RequestKind::Press) {
    return Coalescing::Replace;
  }
  if (pending.Kind != incoming.Kind) return Coalescing::KeepBoth;
  if (incoming.Kind == RequestKind::Wheel) return Coalescing::Add;
  if (incoming.Kind == RequestKind::Turn && incoming.Light == pending.Light) {
    return Coalescing::Add;
  }
  return Coalescing::Replace;
}

// The incoming request with the pending one's steps added (Coalescing::Add).
constexpr QueuedRequest AddSteps(const QueuedRequest& pending, const QueuedRequest& incoming) {
  QueuedRequest added = incoming;
  added.Dx += pending.Dx;
  added.Dy += pending.Dy;
  added.Notches += pending.Notches;
  return added;
}

}  // namespace isoshade
