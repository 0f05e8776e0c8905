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
#include "base/messages.h"

namespace isoshade {
namespace {

std::unique_ptr<EngineContext> NewContext() {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  return context;
}

std::vector<std::uint8_t> Bytes(const Bitmap24& image) {
  return {image.Data(), image.Data() + static_cast<std::size_t>(image.Stride()) * image.Height()};
}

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
  EXPECT_TRUE(DescribeLeftOut(exact.Counts, context->Settings, context->View).empty());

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
TEST(ExactView, TheWorkerGivesUpAnExactFrameOnlyForOtherOptions) {
  std::mutex mutex;
  std::condition_variable changed;
  bool hold = true;
  std::vector<std::uint64_t> begun;
  std::vector<std::uint64_t> shown;
  std::vector<std::vector<std::uint8_t>> pictures;
  FrameWorker* self = nullptr;
  Bitmap24 picture(kPictureSide, kPictureSide);
  FrameWorker worker(
      [&] {
        FinishedFrame frame;
        std::lock_guard<std::mutex> lock(mutex);
        const std::uint64_t after = shown.empty() ? 0 : shown.back();
        if (self->TakeFinished(after, picture, frame)) {
          shown.push_back(frame.Generation);
          pictures.push_back(Bytes(picture));
        }
      },
      [&](std::uint64_t generation) {
        std::unique_lock<std::mutex> lock(mutex);
        begun.push_back(generation);
        changed.notify_all();
        changed.wait(lock, [&] { return !hold; });
      });
  self = &worker;
  auto waitBegun = [&](std::uint64_t generation) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::minutes(1),
                            [&] { return !begun.empty() && begun.back() == generation; });
  };
  auto holdAgain = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    hold = true;
  };
  auto release = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    hold = false;
    changed.notify_all();
  };
  auto request = [](const char* alfa, bool exact) {
    FrameRequest r;
    r.Fields = Sphere();
    r.Fields.EditAlfa = alfa;
    r.Options.Exact = exact;
    r.Color = Rgb{10, 150, 255};
    return r;
  };
  auto fresh = [](const FrameRequest& r) {
    auto context = NewContext();
    EXPECT_EQ(RunStartPipeline(r.Fields, r.Options, *context).Message, "");
    return Bytes(context->Images.Image);
  };

  const std::uint64_t first = worker.Post(request("10", true));
  ASSERT_TRUE(waitBegun(first));
  const std::uint64_t sameOptions = worker.Post(request("20", true));
  release();
  worker.WaitIdle();
  holdAgain();
  const std::uint64_t inFlight = worker.Post(request("30", true));
  ASSERT_TRUE(waitBegun(inFlight));
  const std::uint64_t unticked = worker.Post(request("30", false));
  release();
  worker.WaitIdle();

  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(begun, (std::vector<std::uint64_t>{first, sameOptions, inFlight, unticked}));
  ASSERT_EQ(shown, (std::vector<std::uint64_t>{first, sameOptions, unticked}));
  EXPECT_TRUE(pictures[0] == fresh(request("10", true)));
  EXPECT_TRUE(pictures[1] == fresh(request("20", true)));
  EXPECT_TRUE(pictures[2] == fresh(request("30", false)));
}

}  // namespace
}  // namespace isoshade
