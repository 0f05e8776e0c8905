/*
 * Checks how two queued requests combine when one is still pending as the next arrives. One test
 * runs CoalesceRequest over a table of pending and incoming pairs and compares its verdict:
 * replace, add or keep both. The other runs AddSteps, which merges a pair whose verdict is to add,
 * and checks the summed fields. Both build their requests with the same small helpers.
 */
#include "app/coalesce_request.h"

#include <gtest/gtest.h>

namespace isoshade {
namespace {

using K = RequestKind;
using C = Coalescing;

// Whole keeps its default, which must be false: two Step wheels are expected to add, while two
// Whole wheels replace.
QueuedRequest Step(RequestKind kind, bool light = false) {
  QueuedRequest request;
  request.Kind = kind;
  request.Light = light;
  return request;
}

QueuedRequest Whole(RequestKind kind) {
  QueuedRequest request = Step(kind);
  request.Whole = true;
  return request;
}

// The text in what is printed when a row fails, so it should tell the rows apart.
struct Case {
  const char* what;
  QueuedRequest pending;
  QueuedRequest incoming;
  Coalescing result;
};

// The order within a pair matters: a press replaces a pending drag, but a drag after a pending
// press keeps both. Whole on the incoming request overrides the rules by kind, except that a
// pending Task still stays.
TEST(CoalesceRequest, TableOfPendingAndIncoming) {
  const Case cases[] = {
      {"a newer drag stands for the older", Step(K::Drag), Step(K::Drag), C::Replace},
      {"a newer slider position", Step(K::Slide), Step(K::Slide), C::Replace},
      {"a second Start", Step(K::Start), Step(K::Start), C::Replace},
      {"a second option", Step(K::Option), Step(K::Option), C::Replace},
      {"Play's next Turn frame", Step(K::TurnStep), Step(K::TurnStep), C::Replace},
      {"wheel notches add up", Step(K::Wheel), Step(K::Wheel), C::Add},
      {"key turns of the surface add up", Step(K::Turn), Step(K::Turn), C::Add},
      {"key turns of the light add up", Step(K::Turn, true), Step(K::Turn, true), C::Add},
      {"a turn of the light after one of the surface", Step(K::Turn), Step(K::Turn, true),
       C::Replace},
      {"each file is opened", Step(K::Task), Step(K::Task), C::KeepBoth},
      {"a file waits before a Start", Step(K::Start), Step(K::Task), C::KeepBoth},
      {"a file is not a view's state", Step(K::Task), Whole(K::Drag), C::KeepBoth},
      {"an option after a move keeps both", Step(K::Drag), Step(K::Option), C::KeepBoth},
      {"a move after an option keeps both", Step(K::Option), Step(K::Wheel), C::KeepBoth},
      {"a wheel after a drag keeps both", Step(K::Drag), Step(K::Wheel), C::KeepBoth},
      {"a drag after a press keeps both", Step(K::Press), Step(K::Drag), C::KeepBoth},
      {"a new press drops the old press's drag", Step(K::Drag), Step(K::Press), C::Replace},
      {"a move drops the full picture of the old view", Step(K::Refine), Step(K::Drag), C::Replace},
      {"a Start drops the full picture", Step(K::Refine), Step(K::Start), C::Replace},
      {"Play drops the full picture", Step(K::Refine), Step(K::Slide), C::Replace},
      {"an option keeps the full picture", Step(K::Refine), Step(K::Option), C::KeepBoth},
      {"a press keeps the full picture", Step(K::Refine), Step(K::Press), C::KeepBoth},
      {"the whole view replaces a step of another kind", Step(K::Drag), Whole(K::Option),
       C::Replace},
      {"the whole view replaces wheel notches", Whole(K::Wheel), Whole(K::Wheel), C::Replace},
      {"the whole view replaces a refinement", Whole(K::Refine), Whole(K::Option), C::Replace},
  };
  // EXPECT_EQ lets the remaining rows run after one fails.
  for (const Case& c : cases) {
    EXPECT_EQ(CoalesceRequest(c.pending, c.incoming), c.result) << c.what;
  }
}

// Notches are summed with their signs, 2 + -3 = -1, while X and Y come from the incoming request:
// 300 and 40, not 310 and 60.
TEST(CoalesceRequest, AddedStepsKeepEveryNotchAndTheNewestPlace) {
  QueuedRequest pending = Step(K::Wheel);
  pending.X = 10;
  pending.Y = 20;
  pending.Notches = 2;
  QueuedRequest incoming = Step(K::Wheel);
  incoming.X = 300;
  incoming.Y = 40;
  incoming.Notches = -3;
  const QueuedRequest wheel = AddSteps(pending, incoming);
  EXPECT_EQ(wheel.Notches, -1);
  EXPECT_EQ(wheel.X, 300);
  EXPECT_EQ(wheel.Y, 40);

  // Dx and Dy add separately: -10 twice gives Dx -20, and the last step changes only Dy, as its
  // unset Dx counts as 0.
  QueuedRequest left = Step(K::Turn, true);
  left.Dx = -10;
  QueuedRequest up = Step(K::Turn, true);
  up.Dy = -10;
  const QueuedRequest turn = AddSteps(AddSteps(left, left), up);
  EXPECT_EQ(turn.Dx, -20);
  EXPECT_EQ(turn.Dy, -10);
  EXPECT_TRUE(turn.Light);
}

}  // namespace
}  // namespace isoshade
