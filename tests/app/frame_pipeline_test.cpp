// The frames of the mouse, the sliders and the animation against the Start
// command: every frame, whether it reuses the stored surface or builds it
// anew, gives the picture, message and field that RunStartPipeline gives
// with the same texts on a fresh context; what is reused and when; the
// parameters; the worker thread's one slot; and the texts written back into
// the fields.
#include "app/frame_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "app/draw_picture.h"
#include "app/frame_log.h"
#include "app/frame_worker.h"
#include "app/real_text.h"
#include "base/helper_thread.h"
#include "base/messages.h"
#include "engine_pictures.h"
#include "held_worker.h"
#include "view/view_test_support.h"

namespace isoshade {
namespace {

using testing::Bytes;
using testing::NewContext;

// What Start gives with these fields on a fresh context.
struct StartOutcome {
  StartResult Result;
  std::vector<std::uint8_t> Picture;
};

StartOutcome FreshStart(const PanelFields& fields) {
  auto context = NewContext();
  StartOutcome outcome;
  outcome.Result = RunStartPipeline(fields, PictureOptions(), *context);
  outcome.Picture = Bytes(context->Images.Image);
  return outcome;
}

class FramePipelineTest : public ::testing::Test {
 protected:
  FrameResult Frame(const PanelFields& fields) {
    return RunFramePipeline(fields, PictureOptions(), *context_, kept_);
  }

  // A frame on the long-lived context against a fresh Start.
  FrameResult ExpectLikeStart(const PanelFields& fields) {
    const FrameResult frame = Frame(fields);
    const StartOutcome start = FreshStart(fields);
    EXPECT_EQ(frame.Run.Message, start.Result.Message);
    EXPECT_EQ(frame.Run.HasField, start.Result.HasField);
    if (start.Result.HasField) {
      EXPECT_EQ(frame.Run.Field, start.Result.Field);
    }
    EXPECT_FALSE(frame.Abandoned);
    if (start.Result.Message.empty()) {
      EXPECT_EQ(frame.Run.TriangleCount, start.Result.TriangleCount);
      EXPECT_TRUE(Bytes(context_->Images.Image) == start.Picture) << "pictures differ";
      EXPECT_EQ(frame.Run.Counts.Drawn + frame.Run.Counts.AtEye + frame.Run.Counts.PastEdge,
                frame.Run.TriangleCount);
      testing::ExpectCounts(frame.Run.Counts, start.Result.Counts);
    }
    return frame;
  }

  std::unique_ptr<EngineContext> context_ = NewContext();
  KeptSurface kept_;
};

PanelFields With(std::initializer_list<std::pair<PanelField, const char*>> edits) {
  PanelFields fields = DefaultPanelFields();
  for (const auto& [field, text] : edits) FieldText(fields, field) = text;
  return fields;
}

// A drag, a zoom, the light and a parameter, one after the other: the view
// changes reuse the surface, the rest build it anew, and every picture is
// Start's.
TEST_F(FramePipelineTest, ViewChangesReuseTheSurfaceAndEveryPictureIsStarts) {
  using F = PanelField;
  const char* formula = "x^2+y^2+z^2-1+k*sin(3*x)";
  struct Step {
    PanelFields Fields;
    bool Rebuilt;
  } steps[] = {
      {With({{F::EditRov, formula}}), true},
      {With({{F::EditRov, formula}, {F::EditAlfa, "47.5"}, {F::EditBeta, "31"}}), false},
      {With({{F::EditRov, formula}, {F::EditAlfa, "-400"}, {F::EditBeta, "95.5"}}), false},
      {With({{F::EditRov, formula}, {F::EditAlfaLight, "120"}, {F::EditBetaLight, "-10"}}), false},
      {With({{F::EditRov, formula}, {F::EditX1, "-0.8"}, {F::EditX2, "1.2"}, {F::EditY2, "1.17"}}),
       false},
      {With({{F::EditRov, formula}, {F::EditD, "2"}}), false},
      {With({{F::EditRov, formula}, {F::EditParamK, "0.25"}}), true},
      {With({{F::EditRov, formula}, {F::EditParamK, "0.25"}, {F::EditAlfa, "10"}}), false},
      // The same numbers typed otherwise are the same surface.
      {With({{F::EditRov, formula}, {F::EditParamK, ".250"}, {F::EditAlfa, "10"}}), false},
      {With({{F::EditRov, formula}, {F::EditParamK, "0.25"}, {F::EditNodalPoints, "31"}}), true},
      {With({{F::EditRov, formula},
             {F::EditParamK, "0.25"},
             {F::EditDefZ2, "0.5"},
             {F::EditNodalPoints, "31"}}),
       true},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ExpectLikeStart(steps[i].Fields).Rebuilt, steps[i].Rebuilt);
  }
}

// A failed frame changes nothing of what is kept unless it got as far as
// the surface; the next good one draws again, Start's picture.
TEST_F(FramePipelineTest, FailuresAndTheGoodFrameAfterThem) {
  using F = PanelField;
  const char* formula = "ln(x+k)+y*y+z*z";
  EXPECT_TRUE(ExpectLikeStart(With({{F::EditRov, formula}, {F::EditParamK, "2"}})).Rebuilt);
  // A bad field: nothing read, the surface stays.
  EXPECT_EQ(ExpectLikeStart(With({{F::EditRov, formula}, {F::EditParamK, "2"}, {F::EditAlfa, "x"}}))
                .Run.Message,
            msg::kBadNumber);
  EXPECT_FALSE(
      ExpectLikeStart(With({{F::EditRov, formula}, {F::EditParamK, "2"}, {F::EditAlfa, "9"}}))
          .Rebuilt);
  // A parameter at which the formula fails somewhere in the box.
  EXPECT_EQ(ExpectLikeStart(With({{F::EditRov, formula}, {F::EditParamK, "0.5"}})).Run.Message,
            msg::kBadLogArgument);
  EXPECT_TRUE(ExpectLikeStart(With({{F::EditRov, formula}, {F::EditParamK, "2"}})).Rebuilt);
  // Overflowing and malformed parameters name their field.
  const FrameResult huge = ExpectLikeStart(With({{F::EditParamT, "1e400"}}));
  EXPECT_EQ(huge.Run.Message, msg::kFloatOverflow);
  EXPECT_EQ(huge.Run.Field, F::EditParamT);
  const FrameResult empty = ExpectLikeStart(With({{F::EditParamN, ""}}));
  EXPECT_EQ(empty.Run.Message, msg::kBadNumber);
  EXPECT_EQ(empty.Run.Field, F::EditParamN);
  // Equal window bounds, then a good frame.
  EXPECT_EQ(ExpectLikeStart(With({{F::EditX1, "1"}, {F::EditX2, "1"}})).Run.Message,
            msg::kFloatDivisionByZero);
  ExpectLikeStart(DefaultPanelFields());
}

// Many random scenes, each frame on the same context, with the helper free
// and taken.
TEST_F(FramePipelineTest, RandomScenesLikeStartAlsoWithTheHelperTaken) {
  std::mt19937 random(12);
  const char* formulas[] = {"x^2+y^2+z^2-1+k", "x*y*z-n", "sin(3*x)+cos(3*y)+z*r", kDefaultFormula,
                            "x^4+y^4+z^4-s*s-0.5"};
  const char* points[] = {"9", "17", "25", "40"};
  auto text = [&](double low, double high) {
    return ShortestRealText(low + (high - low) * std::uniform_real_distribution<double>()(random));
  };
  for (int round = 0; round < 2; ++round) {
    std::atomic<bool> released{false};
    auto hold = [](void* flag) {
      auto& done = *static_cast<std::atomic<bool>*>(flag);
      while (!done.load()) done.wait(false);
    };
    const bool held = round == 1 && HelperThread::TryStart(hold, &released);
    for (int i = 0; i < 12; ++i) {
      PanelFields fields = DefaultPanelFields();
      fields.EditRov = formulas[random() % std::size(formulas)];
      fields.EditNodalPoints = points[random() % std::size(points)];
      fields.EditAlfa = text(-360, 360);
      fields.EditBeta = text(-90, 90);
      fields.EditAlfaLight = text(0, 360);
      fields.EditD = text(1, 30);
      for (const PanelField p : kParameterFields) FieldText(fields, p) = text(-1, 1);
      SCOPED_TRACE(fields.EditRov + " alfa " + fields.EditAlfa);
      ExpectLikeStart(fields);
      fields.EditBeta = text(-90, 90);  // a drag: only the view
      EXPECT_FALSE(ExpectLikeStart(fields).Rebuilt);
    }
    if (held) {
      released.store(true);
      released.notify_one();
      HelperThread::Join();
    }
  }
}

// A parameter is its value: K at 0.5 draws what the constant 0.5 draws.
TEST(Parameters, AParameterDrawsAsItsValueWritten) {
  const struct {
    PanelField Field;
    const char* WithParameter;
    const char* WithConstant;
  } cases[] = {
      {PanelField::EditParamK, "x^2+y^2+z^2-k", "x^2+y^2+z^2-0.5"},
      {PanelField::EditParamN, "x^2+y^2-n*z", "x^2+y^2-0.5*z"},
      {PanelField::EditParamR, "x*y*z+r", "x*y*z+0.5"},
      {PanelField::EditParamS, "sin(s*x*6)+y+z", "sin(0.5*x*6)+y+z"},
      {PanelField::EditParamT, "x^2+y^2+z^2-t^2", "x^2+y^2+z^2-0.5^2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.WithParameter);
    PanelFields parameter = DefaultPanelFields();
    parameter.EditRov = c.WithParameter;
    FieldText(parameter, c.Field) = "0.5";
    PanelFields constant = DefaultPanelFields();
    constant.EditRov = c.WithConstant;
    const StartOutcome a = FreshStart(parameter);
    const StartOutcome b = FreshStart(constant);
    ASSERT_EQ(a.Result.Message, "");
    EXPECT_GT(a.Result.TriangleCount, 100);
    EXPECT_EQ(a.Result.TriangleCount, b.Result.TriangleCount);
    EXPECT_TRUE(a.Picture == b.Picture);
  }
}

TEST(LeftOut, DescribedOnlyWhenSomeAreLeftOut) {
  RenderSettings box;
  box.DefX1 = box.DefY1 = box.DefZ1 = -1;
  box.DefX2 = box.DefY2 = box.DefZ2 = 1;
  ViewState outside;
  outside.Eye = Vector3D{15, 0, 0};
  ViewState inside;
  inside.Eye = Vector3D{0.5, 0, 0};
  EXPECT_EQ(DescribeLeftOut({4472, 0, 0}, box, outside), "");
  EXPECT_EQ(DescribeLeftOut({4000, 400, 72}, box, outside),
            "4000 drawn, 400 left out at the eye's plane, 72 left out past the picture's edge; "
            "tick Depth to draw them");
  EXPECT_EQ(DescribeLeftOut({4400, 0, 72}, box, outside),
            "4400 drawn, 72 left out past the picture's edge; tick Depth to draw them");
  EXPECT_EQ(DescribeLeftOut({0, 4472, 0}, box, inside),
            "0 drawn: the eye is inside the box; tick Depth to see inside");
  EXPECT_EQ(DescribeLeftOut({0, 4472, 0}, box, outside),
            "0 drawn, 4472 left out at the eye's plane; tick Depth to draw them");
}

// What was left out is counted by the drawing itself, the same by every
// form of the pass (Start's, the reference's, render's on both cores, a
// frame's) and the same as a count that projects every triangle apart from
// the drawing: near eyes leave triangles out at the eye's plane, a narrow
// window past the picture's edge.
TEST(LeftOut, CountedByEveryDrawingAsByAProjectionApart) {
  using F = PanelField;
  PictureOptions twoSided;
  twoSided.TwoSided = true;
  PictureOptions smooth;
  smooth.Smooth = 2;
  smooth.Width = 120;
  smooth.Height = 90;
  const struct {
    const char* D;
    const char* X1;
    PictureOptions Options;
  } cases[] = {
      {"1.2", "-1.5", PictureOptions()},
      {"0.6", "-1.5", PictureOptions()},
      {"0.6", "-1.5", twoSided},
      {"10", "-0.3", PictureOptions()},
      {"10", "-0.3", smooth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "D " << c.D << " X1 " << c.X1);
    const PanelFields fields =
        With({{F::EditRov, "x^2+y^2+z^2-0.8+0.3*sin(4*x)"}, {F::EditD, c.D}, {F::EditX1, c.X1}});
    auto context = NewContext();
    const StartResult start = RunStartPipeline(fields, c.Options, *context);
    ASSERT_EQ(start.Message, "");
    const DrawnCounts apart = testing::CountByProjection(
        context->Store, context->Settings, context->View, c.Options.Width * c.Options.Smooth,
        c.Options.Height * c.Options.Smooth);
    EXPECT_GT(apart.AtEye + apart.PastEdge, 0);
    testing::ExpectCounts(start.Counts, apart);
    for (const PassForm form : {PassForm::Reference, PassForm::Banded}) {
      auto other = NewContext();
      testing::ExpectCounts(RunStartPipeline(fields, c.Options, *other, {}, form).Counts, apart);
    }
    KeptSurface kept;
    testing::ExpectCounts(RunFramePipeline(fields, c.Options, *context, kept).Run.Counts, apart);
    testing::ExpectCounts(RunFramePipeline(fields, c.Options, *context, kept).Run.Counts, apart);
  }
}

// The whole default Start through the frame path: drawn as the window's
// Start draws it, with the counts of every triangle projected apart from
// the drawing.
TEST(FrameDefault, StartsPictureAndCounts) {
  auto context = NewContext();
  KeptSurface kept;
  const FrameResult frame =
      RunFramePipeline(DefaultPanelFields(), PictureOptions(), *context, kept);
  ASSERT_EQ(frame.Run.Message, "");
  EXPECT_TRUE(kept.Valid);
  const DrawnCounts counts = testing::CountByProjection(context->Store, context->Settings,
                                                        context->View, kPictureSide, kPictureSide);
  testing::ExpectCounts(frame.Run.Counts, counts);
  EXPECT_EQ(frame.Run.Counts.AtEye, 0);
  EXPECT_TRUE(Bytes(context->Images.Image) == FreshStart(DefaultPanelFields()).Picture);
}

// Frames with picture options, one after the other on one context (so the
// buffers change size between them and the surface is reused across option
// changes), each against a fresh Start with the same fields and options.
// The counts agree with what the drawing leaves out.
TEST(FrameOptions, EveryCombinationIsStartsPicture) {
  using F = PanelField;
  PictureOptions depth;
  depth.Depth = true;
  PictureOptions twoSided;
  twoSided.TwoSided = true;
  twoSided.Ambient = 0.2;
  PictureOptions sized;
  sized.Width = 320;
  sized.Height = 200;
  PictureOptions smooth;
  smooth.Smooth = 2;
  smooth.Width = 150;
  PictureOptions all = depth;
  all.TwoSided = true;
  all.Ambient = 0.35;
  all.Width = 260;
  all.Height = 180;
  all.Smooth = 3;
  const PictureOptions none;
  struct Step {
    const char* Alfa;
    const char* Beta;
    const char* D;
    PictureOptions Options;
    bool Rebuilt;
  } steps[] = {
      {"45", "30", "10", none, true},     {"45", "30", "10", depth, false},
      {"45", "-60", "10", depth, false},  {"45", "-60", "10", twoSided, false},
      {"200", "20", "10", sized, false},  {"200", "20", "1.5", sized, false},
      {"200", "20", "1.5", depth, false}, {"10", "80", "10", smooth, false},
      {"10", "80", "10", all, false},     {"10", "80", "10", none, false},
  };
  auto context = NewContext();
  KeptSurface kept;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const PanelFields fields = With({{F::EditRov, "x^2+y^2+z^2-0.8+0.3*sin(4*x)"},
                                     {F::EditAlfa, steps[i].Alfa},
                                     {F::EditBeta, steps[i].Beta},
                                     {F::EditD, steps[i].D}});
    const PictureOptions& options = steps[i].Options;
    const FrameResult frame = RunFramePipeline(fields, options, *context, kept);
    ASSERT_EQ(frame.Run.Message, "");
    EXPECT_EQ(frame.Rebuilt, steps[i].Rebuilt);
    EXPECT_FALSE(frame.Abandoned);
    auto fresh = NewContext();
    const StartResult start = RunStartPipeline(fields, options, *fresh);
    ASSERT_EQ(start.Message, "");
    ASSERT_EQ(context->Images.Image.Width(), options.Width);
    ASSERT_EQ(context->Images.Image.Height(), options.Height);
    EXPECT_TRUE(Bytes(context->Images.Image) == Bytes(fresh->Images.Image)) << "pictures differ";
    const DrawnCounts& counts = frame.Run.Counts;
    testing::ExpectCounts(start.Counts, counts);
    EXPECT_EQ(counts.Drawn + counts.AtEye + counts.PastEdge, frame.Run.TriangleCount);
    if (options.Depth) {
      EXPECT_EQ(counts.Drawn, frame.Run.TriangleCount);
    } else {
      testing::ExpectCounts(counts,
                            testing::CountByProjection(fresh->Store, fresh->Settings, fresh->View,
                                                       options.Width * options.Smooth,
                                                       options.Height * options.Smooth));
    }
  }
}

// A frame's pictures stay within the limit the caller sets (the worker
// sets half of Start's): beyond it the frame gives Start's message for a
// picture too large and allocates nothing.
TEST(FrameOptions, PicturesBeyondTheFramesLimitAreRefused) {
  auto context = NewContext();
  KeptSurface kept;
  PictureOptions large;
  large.Width = 2000;
  large.Height = 2000;
  const FrameResult refused = RunFramePipeline(DefaultPanelFields(), large, *context, kept,
                                               ProgressHook(), PictureBytes(large) - 1);
  EXPECT_EQ(refused.Run.Message, msg::kPictureTooLarge);
  EXPECT_EQ(context->Images.Image.Width(), kPictureSide);
  const FrameResult drawn = RunFramePipeline(DefaultPanelFields(), large, *context, kept,
                                             ProgressHook(), PictureBytes(large));
  EXPECT_EQ(drawn.Run.Message, "");
  EXPECT_EQ(context->Images.Image.Width(), 2000);
}

// The worker hands out a picture of the options' size, resizing the
// caller's picture when the size changed.
TEST(FrameWorker, PicturesTakeTheSizeOfTheirOptions) {
  FrameWorker worker([] {});
  Bitmap24 picture(kPictureSide, kPictureSide);
  FinishedFrame frame;
  for (const auto& [width, height] : {std::pair{300, 120}, std::pair{500, 500}}) {
    FrameRequest request;
    request.Fields = DefaultPanelFields();
    request.Options.Width = width;
    request.Options.Height = height;
    request.Options.Depth = true;
    request.Color = Rgb{10, 150, 255};
    const std::uint64_t generation = worker.Post(request);
    worker.WaitIdle();
    ASSERT_TRUE(worker.TakeFinished(generation - 1, picture, frame));
    ASSERT_EQ(frame.Result.Run.Message, "");
    ASSERT_EQ(picture.Width(), width);
    ASSERT_EQ(picture.Height(), height);
    auto fresh = NewContext();
    ASSERT_EQ(RunStartPipeline(request.Fields, request.Options, *fresh).Message, "");
    EXPECT_TRUE(Bytes(picture) == Bytes(fresh->Images.Image));
  }
}

// The worker: one frame in flight, one waiting, the newest wins; a
// discarded frame is never handed out; its pictures are Start's.
TEST(FrameWorker, NewestRequestWinsAndDiscardedFramesAreNeverShown) {
  std::atomic<int> notices{0};
  FrameWorker worker([&] { notices.fetch_add(1); });
  Bitmap24 picture(kPictureSide, kPictureSide);
  FinishedFrame frame;
  EXPECT_FALSE(worker.TakeFinished(0, picture, frame));

  // A burst of requests: the last is drawn, perhaps some before it, never
  // one after a newer one was handed out.
  std::uint64_t last = 0;
  for (int alfa = 0; alfa < 30; ++alfa) {
    FrameRequest request;
    request.Fields = DefaultPanelFields();
    request.Fields.EditAlfa = std::to_string(alfa * 3);
    request.Color = Rgb{10, 150, 255};
    last = worker.Post(request);
  }
  worker.WaitIdle();
  ASSERT_TRUE(worker.TakeFinished(0, picture, frame));
  EXPECT_EQ(frame.Generation, last);
  EXPECT_EQ(frame.Result.Run.Message, "");
  EXPECT_GE(notices.load(), 1);
  EXPECT_LE(notices.load(), 30);
  PanelFields expected = DefaultPanelFields();
  expected.EditAlfa = "87";
  EXPECT_TRUE(Bytes(picture) == FreshStart(expected).Picture);
  EXPECT_FALSE(worker.TakeFinished(last, picture, frame));  // nothing newer

  // A Start discards what is in flight and what waits.
  FrameRequest request;
  request.Fields = DefaultPanelFields();
  request.Fields.EditNodalPoints = "101";
  request.Color = Rgb{255, 0, 0};
  const std::uint64_t discarded = worker.Post(request);
  worker.Discard(discarded);
  worker.WaitIdle();
  EXPECT_FALSE(worker.TakeFinished(last, picture, frame));
  EXPECT_TRUE(worker.Idle());

  // A failing frame hands out its message and leaves the picture alone.
  const std::vector<std::uint8_t> before = Bytes(picture);
  request.Fields = DefaultPanelFields();
  request.Fields.EditRov = "ln(x)";
  const std::uint64_t failing = worker.Post(request);
  worker.WaitIdle();
  ASSERT_TRUE(worker.TakeFinished(discarded, picture, frame));
  EXPECT_EQ(frame.Generation, failing);
  EXPECT_EQ(frame.Result.Run.Message, msg::kBadLogArgument);
  EXPECT_TRUE(Bytes(picture) == before);
}

// The frame in flight is finished and handed out however many requests
// come meanwhile (a rebuild as well as a redraw); the requests that wait
// are coalesced and the newest is drawn next; a Start discards the frame in
// flight and the one that waits. The first frame of each part is held at
// its beginning until the requests after it have been posted.
TEST(FrameWorker, AFrameInFlightIsShownAndWaitingRequestsCoalesce) {
  testing::HeldWorker held;
  FrameWorker& worker = held.Worker();
  auto request = [](const char* k) {
    FrameRequest r;
    r.Fields = DefaultPanelFields();
    r.Fields.EditRov = "x^2+y^2+z^2-1+k*x*y";
    r.Fields.EditParamK = k;
    r.Color = Rgb{10, 150, 255};
    return r;
  };

  const std::uint64_t first = worker.Post(request("0"));
  ASSERT_TRUE(held.WaitBegun(first));
  worker.Post(request("0.1"));
  worker.Post(request("0.2"));
  const std::uint64_t newest = worker.Post(request("0.3"));
  held.Release();
  worker.WaitIdle();
  EXPECT_EQ(held.Begun(), (std::vector<std::uint64_t>{first, newest}));
  ASSERT_EQ(held.Shown(), (std::vector<std::uint64_t>{first, newest}));
  EXPECT_TRUE(held.Pictures()[0] == FreshStart(request("0").Fields).Picture);
  EXPECT_TRUE(held.Pictures()[1] == FreshStart(request("0.3").Fields).Picture);
  held.HoldAgain();

  // Start begins while a frame is in flight and another waits.
  const std::uint64_t inFlight = worker.Post(request("0.4"));
  ASSERT_TRUE(held.WaitBegun(inFlight));
  const std::uint64_t waiting = worker.Post(request("0.5"));
  EXPECT_EQ(worker.DiscardAll(), waiting);
  held.Release();
  worker.WaitIdle();
  EXPECT_EQ(held.Begun().back(), inFlight);  // the waiting one never began
  EXPECT_EQ(held.Shown().back(), newest);    // nor was the one in flight shown
  FinishedFrame frame;
  Bitmap24 picture(kPictureSide, kPictureSide);
  EXPECT_FALSE(worker.TakeFinished(newest, picture, frame));
}

TEST(FrameWorker, EndsAtOnceWithAFrameInFlight) {
  for (int i = 0; i < 3; ++i) {
    FrameWorker worker([] {});
    FrameRequest request;
    request.Fields = DefaultPanelFields();
    request.Fields.EditNodalPoints = "101";
    worker.Post(request);
    std::this_thread::sleep_for(std::chrono::milliseconds(i));
  }  // each destructor stops the frame at its next check and joins
}

// A line per picture: the times with one decimal and the kind; a log
// without a file writes nothing.
TEST(FrameLog, OneLinePerPictureShown) {
  EXPECT_EQ(FrameLogLine(1234.56, 23.44, FrameKind::Drag), "1234.6 23.4 drag\n");
  EXPECT_EQ(FrameLogLine(0.0, 7.0, FrameKind::Option), "0.0 7.0 option\n");
  const std::string path = ::testing::TempDir() + "frame_log_test.txt";
  std::remove(path.c_str());
  {
    FrameLog log(path);
    ASSERT_TRUE(log.Writing());
    for (const FrameKind kind : {FrameKind::Start, FrameKind::Wheel, FrameKind::Slider,
                                 FrameKind::Play, FrameKind::Turn}) {
      log.Shown(12.0, kind);
    }
  }
  std::ifstream written(path);
  std::vector<std::string> kinds;
  double since = 0.0;
  double draw = 0.0;
  std::string kind;
  while (written >> since >> draw >> kind) {
    EXPECT_EQ(draw, 12.0);
    kinds.push_back(kind);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"start", "wheel", "slider", "play", "turn"}));
  std::remove(path.c_str());
  FrameLog none("");
  EXPECT_FALSE(none.Writing());
  none.Shown(1.0, FrameKind::Drag);
}

}  // namespace
}  // namespace isoshade
