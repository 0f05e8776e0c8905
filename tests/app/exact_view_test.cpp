// The exact view (PictureOptions::Exact) in the Start and frame pipelines:
// the same picture from Start, a frame and the reference; the lattice's
// store left for the frames after Exact is unticked; Start's refusals with
// Start's messages; a formula failing along rays; and bad input (the eye
// inside the box, F constant zero, a very high degree, a stop, a picture
// too large for the memory).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/draw_picture.h"
#include "app/frame_pipeline.h"
#include "app/frame_worker.h"
#include "app/start_pipeline.h"
#include "app/status_text.h"
#include "base/messages.h"
#include "engine_pictures.h"
#include "held_worker.h"

namespace isoshade {
namespace {

using testing::Bytes;
using testing::NewContext;

PictureOptions Exact(int side = 120) {
  PictureOptions options;
  options.Exact = true;
  options.Width = side;
  options.Height = side;
  return options;
}

PanelFields Sphere() {
  PanelFields fields = DefaultPanelFields();
  fields.EditRov = "x^2+y^2+z^2-0.8";
  fields.EditNodalPoints = "21";
  return fields;
}

TEST(ExactView, StartFrameAndReferenceDrawTheSamePicture) {
  const PanelFields fields = Sphere();
  PictureOptions options = Exact();
  options.TwoSided = true;
  options.Ambient = 0.2;
  options.Smooth = 2;
  auto start = NewContext();
  const StartResult started = RunStartPipeline(fields, options, *start);
  ASSERT_EQ(started.Message, "");
  EXPECT_TRUE(started.Exact);
  EXPECT_EQ(started.TriangleCount, 0);
  EXPECT_GT(started.Traced.Hits, 0);
  EXPECT_EQ(started.Traced.FailedRays, 0);

  auto banded = NewContext();
  ASSERT_EQ(RunStartPipeline(fields, options, *banded, ProgressHook(), PassForm::Banded).Message,
            "");
  EXPECT_EQ(Bytes(banded->Images.Image), Bytes(start->Images.Image));

  auto frame = NewContext();
  KeptSurface kept;
  const FrameResult drawn = RunFramePipeline(fields, options, *frame, kept);
  ASSERT_EQ(drawn.Run.Message, "");
  EXPECT_FALSE(drawn.Abandoned);
  EXPECT_EQ(Bytes(frame->Images.Image), Bytes(start->Images.Image));

  // The reference tracer gives the same hits (the fast pass is held to it
  // pixel by pixel in tests/trace): here only that it runs in the pipeline.
  auto reference = NewContext();
  const StartResult plain =
      RunStartPipeline(fields, options, *reference, ProgressHook(), PassForm::Reference);
  ASSERT_EQ(plain.Message, "");
  EXPECT_NEAR(static_cast<double>(plain.Traced.Hits), static_cast<double>(started.Traced.Hits),
              0.02 * static_cast<double>(started.Traced.Hits));

  // Not the lattice's picture.
  options.Exact = false;
  auto lattice = NewContext();
  ASSERT_EQ(RunStartPipeline(fields, options, *lattice).Message, "");
  EXPECT_NE(Bytes(lattice->Images.Image), Bytes(start->Images.Image));
}

TEST(ExactView, FramesKeepTheLatticeForWhenExactIsUnticked) {
  const PanelFields fields = Sphere();
  auto context = NewContext();
  KeptSurface kept;
  PictureOptions plain;
  const FrameResult first = RunFramePipeline(fields, plain, *context, kept);
  ASSERT_EQ(first.Run.Message, "");
  const int triangles = context->Store.TriangleCount;
  ASSERT_GT(triangles, 0);
  const std::vector<std::uint8_t> latticePicture = Bytes(context->Images.Image);

  const FrameResult exact = RunFramePipeline(fields, Exact(500), *context, kept);
  ASSERT_EQ(exact.Run.Message, "");
  EXPECT_TRUE(exact.Run.Exact);
  EXPECT_FALSE(exact.Rebuilt);
  EXPECT_EQ(context->Store.TriangleCount, triangles);
  EXPECT_TRUE(kept.Valid);
  EXPECT_TRUE(DescribeLeftOut(exact.Run.Counts, context->Settings, context->View).empty());

  const FrameResult back = RunFramePipeline(fields, plain, *context, kept);
  ASSERT_EQ(back.Run.Message, "");
  EXPECT_FALSE(back.Rebuilt);
  EXPECT_EQ(Bytes(context->Images.Image), latticePicture);
}

struct RefusedCase {
  const char* Name;
  PanelField Field;
  const char* Text;
};

// What Start refuses while reading, checking the grid or compiling, the
// exact view refuses with the same message and field.
TEST(ExactView, RefusesWhatStartRefusesWithItsMessage) {
  const RefusedCase cases[] = {
      {"too many grid points", PanelField::EditNodalPoints, "200"},
      {"one grid point", PanelField::EditNodalPoints, "1"},
      {"a reversed box", PanelField::EditDefX2, "-2"},
      {"a malformed formula", PanelField::EditRov, "x^2+"},
      {"an unknown function", PanelField::EditRov, "sinh(x)"},
      {"a malformed angle", PanelField::EditAlfa, "abc"},
  };
  for (const RefusedCase& c : cases) {
    PanelFields fields = Sphere();
    FieldText(fields, c.Field) = c.Text;
    auto lattice = NewContext();
    const StartResult plain = RunStartPipeline(fields, PictureOptions(), *lattice);
    auto exact = NewContext();
    const StartResult traced = RunStartPipeline(fields, Exact(), *exact);
    ASSERT_NE(plain.Message, "") << c.Name;
    EXPECT_EQ(traced.Message, plain.Message) << c.Name;
    EXPECT_EQ(traced.HasField, plain.HasField) << c.Name;
    EXPECT_EQ(traced.Field, plain.Field) << c.Name;
  }
  auto context = NewContext();
  PanelFields fields = Sphere();
  fields.EditNodalPoints = "200";
  EXPECT_EQ(RunStartPipeline(fields, Exact(), *context).Message, msg::kBadNodalPoints);
}

// A formula that fails on part of the box: Start stops at the first lattice
// point with the evaluator's message; the exact view draws the rest and
// keeps the message as a note.
TEST(ExactView, AFormulaFailingAlongRaysIsANoteNotAMessage) {
  PanelFields fields = Sphere();
  fields.EditRov = "ln(x+0.5)+y^2+z^2-0.3";
  auto lattice = NewContext();
  const StartResult plain = RunStartPipeline(fields, PictureOptions(), *lattice);
  ASSERT_EQ(plain.Message, msg::kBadLogArgument);
  auto context = NewContext();
  const StartResult traced = RunStartPipeline(fields, Exact(), *context);
  ASSERT_EQ(traced.Message, "");
  EXPECT_GT(traced.Traced.FailedRays, 0);
  EXPECT_EQ(traced.Traced.Failure, msg::kBadLogArgument);
  EXPECT_GT(traced.Traced.Hits, 0);
}

// A ray whose search runs out of its budget is counted, and the status
// detail says so after the failures; a picture with none keeps the detail
// it had. The factorial of x has no enclosure, so seen close up each ray
// would split down to a tiny footprint.
TEST(ExactView, UndecidedRaysAreCountedAndTold) {
  PanelFields fields = Sphere();
  fields.EditRov = "fa(x)-y";
  fields.EditX1 = "-0.005";
  fields.EditX2 = "0.005";
  fields.EditY1 = "-0.005";
  fields.EditY2 = "0.005";
  auto context = NewContext();
  const StartResult traced = RunStartPipeline(fields, Exact(32), *context);
  ASSERT_EQ(traced.Message, "");
  EXPECT_EQ(traced.Traced.UndecidedRays, 32 * 32);
  EXPECT_EQ(traced.Traced.FailedRays, 32 * 32);
  EXPECT_EQ(ExactStatusDetail(traced.Traced),
            "1024 rays met places where F fails, drawn as no surface (first: " +
                std::string(traced.Traced.Failure) +
                "); 1024 rays left undecided, their search cut short (drawn where F may be 0)");

  const StartResult sphere = RunStartPipeline(Sphere(), Exact(32), *context);
  EXPECT_EQ(sphere.Traced.UndecidedRays, 0);
  EXPECT_EQ(ExactStatusDetail(sphere.Traced), "");
}

struct BadInputCase {
  const char* Name;
  const char* Formula;
  const char* Dist;
  bool Hits;  // some pixel shows the surface (not asked of the huge exponent)
};

// Bad input gives a picture, never a hang or a message: the eye inside the
// box sees the surface in front of it; F constant zero is zero everywhere
// in the box, so the rays stop where they enter it and the box's faces are
// drawn, facing the eye; degrees far beyond the polynomial path go to the
// interval path.
TEST(ExactView, BadInputGivesAPicture) {
  const BadInputCase cases[] = {
      {"the eye inside the box", "x^2+y^2+z^2-0.8", "0.3", true},
      {"F constant zero", "0*x", "15", true},
      {"F zero through a parameter", "k*(x^2+y^2+z^2-1)", "15", true},
      {"degree 400", "x^400+y^400+z^400-0.5", "15", true},
      {"a huge exponent", "(x^2+y^2+z^2)^100000-2", "15", false},
  };
  for (const BadInputCase& c : cases) {
    PanelFields fields = Sphere();
    fields.EditRov = c.Formula;
    fields.EditD = c.Dist;
    auto context = NewContext();
    const StartResult traced = RunStartPipeline(fields, Exact(64), *context);
    EXPECT_EQ(traced.Message, "") << c.Name;
    EXPECT_FALSE(traced.Stopped) << c.Name;
    if (c.Hits) {
      EXPECT_GT(traced.Traced.Hits, 0) << c.Name;
    }
  }
}

TEST(ExactView, AStopEndsThePictureWithinATile) {
  PanelFields fields = Sphere();
  fields.EditRov = "sin(5*x)*cos(5*y)+z";  // the interval path: slow enough
  auto context = NewContext();
  int calls = 0;
  auto stop = [&calls](int, int) {
    ++calls;
    return false;
  };
  const StartResult traced = RunStartPipeline(fields, Exact(500), *context, stop);
  EXPECT_EQ(traced.Message, "");
  EXPECT_TRUE(traced.Stopped);
  EXPECT_FALSE(traced.Traced.Finished);
  EXPECT_EQ(calls, 1);  // the first tile's call stopped it; no final call
}

// Depth takes no depth buffer with Exact; a picture too large for the
// memory given is refused as for the mesh view.
TEST(ExactView, MemoryIsCountedWithoutTheDepthBuffer) {
  PictureOptions options;
  options.Depth = true;
  options.Width = 4000;
  options.Height = 4000;
  options.Smooth = 4;
  PictureOptions exact = options;
  exact.Exact = true;
  EXPECT_EQ(PictureBytes(options) - PictureBytes(exact),
            sizeof(float) * static_cast<std::size_t>(16000) * 16000);
  auto context = NewContext();
  KeptSurface kept;
  const FrameResult frame =
      RunFramePipeline(Sphere(), exact, *context, kept, ProgressHook(), std::size_t{100} << 20);
  EXPECT_EQ(frame.Run.Message, msg::kPictureTooLarge);
  EXPECT_EQ(context->Images.Image.Width(), 500);
}

// The worker finishes an exact frame in flight while requests with the same
// options wait (the view keeps moving), but one with other options (Exact
// unticked) stops it: it is never shown, and the waiting one is drawn.
// Each frame is held at its beginning until the requests after it have
// been posted.
FrameRequest SphereRequest(const char* alfa, bool exact, FrameKind kind,
                           const char* formula = nullptr) {
  FrameRequest r;
  r.Fields = Sphere();
  if (formula != nullptr) r.Fields.EditRov = formula;
  r.Fields.EditAlfa = alfa;
  r.Options.Exact = exact;
  r.Color = Rgb{10, 150, 255};
  r.Kind = kind;
  return r;
}

std::vector<std::uint8_t> FreshStart(const FrameRequest& r) {
  auto context = NewContext();
  EXPECT_EQ(RunStartPipeline(r.Fields, r.Options, *context).Message, "");
  return Bytes(context->Images.Image);
}

TEST(ExactView, TheWorkerGivesUpAnExactFrameOnlyForOtherOptions) {
  testing::HeldWorker held;
  FrameWorker& worker = held.Worker();
  auto request = [](const char* alfa, bool exact) {
    return SphereRequest(alfa, exact, FrameKind::Option);  // drawn whole at once
  };

  const std::uint64_t first = worker.Post(request("10", true));
  ASSERT_TRUE(held.WaitBegun(first));
  const std::uint64_t sameOptions = worker.Post(request("20", true));
  held.Release();
  worker.WaitIdle();
  held.HoldAgain();
  const std::uint64_t inFlight = worker.Post(request("30", true));
  ASSERT_TRUE(held.WaitBegun(inFlight));
  const std::uint64_t unticked = worker.Post(request("30", false));
  held.Release();
  worker.WaitIdle();

  EXPECT_EQ(held.Begun(), (std::vector<std::uint64_t>{first, sameOptions, inFlight, unticked}));
  ASSERT_EQ(held.Shown(), (std::vector<std::uint64_t>{first, sameOptions, unticked}));
  const auto pictures = held.Pictures();
  EXPECT_TRUE(pictures[0] == FreshStart(request("10", true)));
  EXPECT_TRUE(pictures[1] == FreshStart(request("20", true)));
  EXPECT_TRUE(pictures[2] == FreshStart(request("30", false)));
}

// The step rule: full pictures for Start and options, a first guess before
// any full picture is timed, then the smallest step whose share of the full
// picture's time fits the budget; a coarse frame far over the budget raises
// the estimate.
TEST(ExactView, TheStepOfAMovingViewFollowsTheFullPicturesTime) {
  ExactStepRule rule;
  EXPECT_EQ(rule.Step(FrameKind::Start), 1);
  EXPECT_EQ(rule.Step(FrameKind::Option), 1);
  EXPECT_EQ(rule.Step(FrameKind::Drag), ExactStepRule::kFirstCoarseStep);
  const double budget = ExactStepRule::kCoarseFrameMs;
  struct Case {
    double FullMs;
    int Step;
  };
  for (const Case c :
       {Case{0.5 * budget, 1}, Case{budget, 1}, Case{1.1 * budget, 2}, Case{4 * budget, 2},
        Case{4.1 * budget, 3}, Case{30 * budget, 6}, Case{1000 * budget, kMaxExactStep}}) {
    rule.Timed(1, c.FullMs);
    for (const FrameKind kind :
         {FrameKind::Drag, FrameKind::Wheel, FrameKind::Slider, FrameKind::Play, FrameKind::Turn}) {
      EXPECT_EQ(rule.Step(kind), c.Step) << c.FullMs;
    }
    EXPECT_EQ(rule.Step(FrameKind::Option), 1);
  }
  rule.Timed(1, 4 * budget);
  rule.Timed(2, 1.5 * budget);  // within twice the budget: no change
  EXPECT_EQ(rule.Step(FrameKind::Drag), 2);
  rule.Timed(2, 5 * budget);  // the picture became dearer: 20 budgets in all
  EXPECT_EQ(rule.Step(FrameKind::Drag), 5);
}

// A drag's exact frame is drawn coarse and shown; when no request waits,
// the same view follows at full resolution, byte for byte Start's. A
// request that comes while the refinement is drawn abandons it, and its own
// coarse frame and refinement follow. The formula goes by intervals: a full
// picture far over the coarse frame's budget.
TEST(ExactView, ADragFrameIsCoarseThenRefinedToStartsPicture) {
  testing::HeldWorker held;
  FrameWorker& worker = held.Worker();
  constexpr const char* kGyroid = "sin(4*x)*cos(4*y)+sin(4*y)*cos(4*z)+sin(4*z)*cos(4*x)";
  const FrameRequest dragged = SphereRequest("40", true, FrameKind::Drag, kGyroid);
  const std::uint64_t first = worker.Post(dragged);
  ASSERT_TRUE(held.WaitBegun(first));
  held.Release();
  worker.WaitIdle();
  auto frames = held.Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].Generation, first);
  EXPECT_EQ(frames[0].ExactStep, ExactStepRule::kFirstCoarseStep);  // nothing timed yet
  EXPECT_GT(frames[1].Generation, first);
  EXPECT_EQ(frames[1].ExactStep, 1);
  EXPECT_EQ(frames[1].Kind, FrameKind::Drag);
  const auto full = FreshStart(dragged);
  EXPECT_TRUE(held.Pictures()[1] == full);
  EXPECT_FALSE(held.Pictures()[0] == full);

  // A newer drag comes while the refinement is held at its beginning.
  held.HoldAgain();
  const std::uint64_t second = worker.Post(SphereRequest("50", true, FrameKind::Drag, kGyroid));
  ASSERT_TRUE(held.WaitBegun(second));
  held.ReleaseOne();
  const std::uint64_t refinement = held.WaitBegunAfter(second);
  ASSERT_GT(refinement, second);
  const FrameRequest moved = SphereRequest("60", true, FrameKind::Drag, kGyroid);
  const std::uint64_t third = worker.Post(moved);
  held.Release();
  worker.WaitIdle();
  const std::vector<std::uint64_t> shown = held.Shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[2], second);
  EXPECT_EQ(shown[3], third);  // the refinement of "50" was abandoned
  EXPECT_GT(shown[4], third);
  frames = held.Frames();
  EXPECT_GT(frames[3].ExactStep, 1);
  EXPECT_EQ(frames[4].ExactStep, 1);
  EXPECT_TRUE(held.Pictures().back() == FreshStart(moved));
}

}  // namespace
}  // namespace isoshade
