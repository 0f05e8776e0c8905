// The Start pipeline with its fast passes against the same pipeline with the
// plain passes it must match: for many scenes (formulas that succeed, fail
// part-way or do not compile; eye angles, boxes, windows and grid sizes)
// the picture, the hidden image, the triangle store, the grid, the view
// state and the message are the same byte for byte, and the progress calls
// come at the same triangles with the same effect.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/start_pipeline.h"
#include "base/helper_thread.h"

namespace isoshade {
namespace {

std::vector<std::uint8_t> Bytes(const Bitmap24& image) {
  return {image.Data(), image.Data() + static_cast<std::size_t>(image.Stride()) * image.Height()};
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Everything one run leaves in its context that a later stage or run reads.
void ExpectSameContexts(const EngineContext& fast, const EngineContext& reference) {
  EXPECT_TRUE(Bytes(fast.Images.Image) == Bytes(reference.Images.Image)) << "picture";
  EXPECT_TRUE(Bytes(fast.Images.MemoryImage) == Bytes(reference.Images.MemoryImage));
  ASSERT_EQ(fast.Store.TriangleCount, reference.Store.TriangleCount);
  if (fast.Store.TriangleCount > 0) {
    EXPECT_EQ(std::memcmp(&fast.Store.At(1), &reference.Store.At(1),
                          sizeof(Triangle) * static_cast<std::size_t>(fast.Store.TriangleCount)),
              0)
        << "triangles";
  }
  EXPECT_EQ(std::memcmp(fast.Grid.Cells.data(), reference.Grid.Cells.data(),
                        fast.Grid.Cells.size() * sizeof(double)),
            0)
      << "grid";
  EXPECT_EQ(fast.Grid.GridCountX, reference.Grid.GridCountX);
  EXPECT_EQ(fast.Grid.GridCountY, reference.Grid.GridCountY);
  EXPECT_EQ(fast.Grid.GridCountZ, reference.Grid.GridCountZ);
  const ViewState& a = fast.View;
  const ViewState& b = reference.View;
  for (const auto field : {&ViewState::SampleX, &ViewState::SampleY, &ViewState::SampleZ,
                           &ViewState::StepX, &ViewState::MapScaleX, &ViewState::MapOffsetY}) {
    EXPECT_TRUE(SameBits(a.*field, b.*field));
  }
}

class StartPipelineEqualityTest : public testing::Test {
 protected:
  StartPipelineEqualityTest() {
    PrepareViewWindow(*fast_);
    PrepareViewWindow(*reference_);
  }

  void ExpectSameRuns(const PanelFields& fields) {
    SCOPED_TRACE(fields.EditRov + " at " + fields.EditNodalPoints + " points, angles " +
                 fields.EditAlfa + " " + fields.EditBeta);
    const StartResult fast = RunStartPipeline(fields, PictureOptions(), *fast_);
    const StartResult reference = RunStartPipeline(fields, PictureOptions(), *reference_,
                                                   ProgressHook(), PassForm::Reference);
    EXPECT_EQ(fast.Message, reference.Message);
    EXPECT_EQ(fast.TriangleCount, reference.TriangleCount);
    EXPECT_EQ(fast.Stopped, reference.Stopped);
    ExpectSameContexts(*fast_, *reference_);
  }

  // Both contexts run one after the other, so whatever a run leaves behind
  // for the next is compared as well.
  std::unique_ptr<EngineContext> fast_ = std::make_unique<EngineContext>();
  std::unique_ptr<EngineContext> reference_ = std::make_unique<EngineContext>();
};

PanelFields Scene(const char* formula, const char* points, const char* alfa = "60",
                  const char* beta = "25") {
  PanelFields fields = DefaultPanelFields();
  fields.EditRov = formula;
  fields.EditNodalPoints = points;
  fields.EditAlfa = alfa;
  fields.EditBeta = beta;
  return fields;
}

TEST_F(StartPipelineEqualityTest, FormulasAndGridSizes) {
  const char* formulas[] = {
      kDefaultFormula,
      "x^2+y^2+z^2-1",
      "sin(3*x)+cos(3*y)+z",
      "x^70+y^65-z^3-0.1",                   // large whole exponents
      "arccos(y/2)+tan(x*y)-fa(3)*z+ln(2)",  // functions with tests
      "k+n+r+s+t+x*y-z",                     // the parameters, all 0
      "ln(1.05-z*y)+x",                      // fails in a late layer
      "sqrt(0.2-y)",                         // fails in the first row
      "(y+z+2.2)*10^154*10^154",             // overflows
      "2x",                                  // two values left
      "sin(x",                               // does not compile
      "1",                                   // no surface
  };
  for (const char* formula : formulas) {
    for (const char* points : {"2", "3", "25", "51"}) ExpectSameRuns(Scene(formula, points));
  }
}

TEST_F(StartPipelineEqualityTest, EyesBoxesAndWindows) {
  for (const auto& [alfa, beta] : std::vector<std::pair<const char*, const char*>>{
           {"10", "80"}, {"200", "-30"}, {"-45", "5"}, {"90", "89"}, {"135", "45"}}) {
    ExpectSameRuns(Scene(kDefaultFormula, "25", alfa, beta));
  }
  PanelFields near = Scene("x^2+y^2+z^2-1", "25");
  near.EditD = "1.5";  // the eye inside the box: corners behind it
  ExpectSameRuns(near);
  PanelFields box = Scene("sin(5*x*y)-z", "40");
  box.EditDefX1 = "-1.3";
  box.EditDefX2 = "0.7";
  box.EditDefY1 = "-0.2";
  box.EditDefZ2 = "0.4";
  ExpectSameRuns(box);
  PanelFields zoom = Scene(kDefaultFormula, "25");
  zoom.EditX1 = "-0.4";  // triangles reaching past the picture's edge
  zoom.EditX2 = "0.2";
  zoom.EditY1 = "-0.3";
  zoom.EditY2 = "0.3";
  ExpectSameRuns(zoom);
  PanelFields light = Scene(kDefaultFormula, "25");
  light.EditAlfaLight = "-120";
  light.EditBetaLight = "75";
  ExpectSameRuns(light);
}

TEST_F(StartPipelineEqualityTest, TheFinestGrid) {
  ExpectSameRuns(Scene(kDefaultFormula, "101"));
  ExpectSameRuns(Scene("ln(1.05-z*y)+x", "101"));
  ExpectSameRuns(Scene("x^2+y^2+z^2-1", "101", "300", "-60"));
}

// With the helper thread taken (as by another context's run, or absent on a
// machine with one core) every fast pass does all its layers itself.
TEST_F(StartPipelineEqualityTest, TheFastPassesAloneWhenTheHelperIsBusy) {
  std::atomic<bool> released{false};
  auto hold = [](void* flag) {
    auto& done = *static_cast<std::atomic<bool>*>(flag);
    while (!done.load()) done.wait(false);
  };
  const bool held = HelperThread::TryStart(hold, &released);
  ExpectSameRuns(Scene(kDefaultFormula, "101"));
  ExpectSameRuns(Scene("ln(1.05-z*y)+x", "51"));
  ExpectSameRuns(Scene("x^2+y^2+z^2-1", "25", "300", "-60"));
  if (held) {
    released.store(true);
    released.notify_one();
    HelperThread::Join();
  }
}

// The progress calls come after the same triangles; a colour changed in a
// call colours the triangles after it alike; a stop leaves the same part.
TEST_F(StartPipelineEqualityTest, ProgressCallsColorChangesAndStops) {
  for (const int stopAt : {0, 700}) {
    std::vector<std::pair<int, int>> calls[2];
    EngineContext* contexts[2] = {fast_.get(), reference_.get()};
    StartResult results[2];
    for (int form = 0; form < 2; ++form) {
      EngineContext& context = *contexts[form];
      auto progress = [&, form](int done, int total) {
        calls[form].push_back({done, total});
        if (done == 300) context.View.Surface.Red = 250;
        if (done == 500) context.View.Surface.Blue = 0;
        return done != stopAt;
      };
      context.View.Surface.Red = 10;
      context.View.Surface.Blue = 255;
      results[form] = RunStartPipeline(Scene(kDefaultFormula, "51"), PictureOptions(), context,
                                       progress, form == 0 ? PassForm::Fast : PassForm::Reference);
    }
    SCOPED_TRACE(stopAt);
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_EQ(results[0].Stopped, stopAt != 0);
    EXPECT_EQ(results[1].Stopped, stopAt != 0);
    ExpectSameContexts(*fast_, *reference_);
  }
}

}  // namespace
}  // namespace isoshade
