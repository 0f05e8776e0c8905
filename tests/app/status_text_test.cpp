// The status line's texts: the counts, the times rounded as a person reads
// them (halves up, on the exact value), the exact view's and Play's
// additions.
#include "app/status_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/engine_context.h"

namespace isoshade {
namespace {

TEST(StatusText, SaysWhatWasDrawnInWholeMilliseconds) {
  struct Case {
    bool Exact;
    int Step;
    int Triangles;
    double Milliseconds;
    const char* Want;
  };
  const Case cases[] = {
      {false, 1, 4472, 12.5, "4472 triangles in 13 ms"},  // a half goes up
      {false, 1, 0, 0.49999999999999994, "0 triangles in 0 ms"},
      {false, 4, 7, 999.5, "7 triangles in 1000 ms"},  // the step is the exact view's only
      {true, 1, 0, 2.5, "exact picture in 3 ms"},
      {true, 4, 0, 31.4, "exact picture, one ray per 4\u00d74 pixels, in 31 ms"},
      {false, 1, 3, 13.0, "3 triangles in 13 ms"},  // a whole number of milliseconds
      {false, 1, 3, 0.0, "3 triangles in 0 ms"},
      {false, 1, 3, 1e-300, "3 triangles in 0 ms"},
      {false, 1, 3, 123456.49999999999, "3 triangles in 123456 ms"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureStatusText(c.Exact, c.Step, c.Triangles, c.Milliseconds), c.Want);
  }
}

TEST(StatusText, StartAndTheDetails) {
  StartResult stopped;
  stopped.Exact = true;
  stopped.Stopped = true;
  EXPECT_EQ(StartStatusText(stopped, 5.0), "exact picture stopped");
  StartResult failed;
  failed.Message = "Chybne cislo";
  EXPECT_EQ(StartStatusText(failed, 5.0), "Chybne cislo");

  ExactOutcome traced;
  EXPECT_EQ(ExactStatusDetail(traced), "");
  traced.FailedRays = 12;
  traced.Failure = "Delenie nulou";
  EXPECT_EQ(ExactStatusDetail(traced),
            "12 rays met places where F fails, drawn as no surface (first: Delenie nulou)");

  struct Progress {
    bool Exact;
    int Done, Total;
    const char* Drawing;
    const char* Cancelled;
  };
  const Progress progress[] = {
      {true, 37, 256, "drawing the exact picture: 37 of 256 tiles",
       "cancelled after 37 of 256 tiles, in 2105 ms"},
      {true, 0, 1, "drawing the exact picture: 0 of 1 tiles",
       "cancelled after 0 of 1 tiles, in 2105 ms"},
      {false, 4300, 18000, "drawing the surface: 4300 of 18000 triangles",
       "cancelled after 4300 of 18000 triangles, in 2105 ms"},
      {false, 0, 0, "building the surface", "cancelled while the surface was built"},
  };
  for (const Progress& p : progress) {
    EXPECT_EQ(ProgressStatusText(p.Exact, p.Done, p.Total), p.Drawing);
    EXPECT_EQ(CancelledStatusText(p.Exact, p.Done, p.Total, 2104.5), p.Cancelled);
  }

  EXPECT_EQ(WithFramesPerSecond("", 2.25), "2.3 fps");
  EXPECT_EQ(WithFramesPerSecond("", 9.96), "10.0 fps");
  EXPECT_EQ(WithFramesPerSecond("", 0.15), "0.1 fps");  // 0.1499999999999999944...
  EXPECT_EQ(WithFramesPerSecond("", 25.0), "25.0 fps");
  EXPECT_EQ(WithFramesPerSecond("40 drawn", 59.94), "40 drawn  59.9 fps");
}

}  // namespace
}  // namespace isoshade

namespace isoshade {
namespace {

// The hints after Start, for results that say nothing of themselves: a
// letter typed in both cases, a lattice without a triangle (with or
// without a sign change at its points); none for a plain picture, and no
// lattice hint for the exact view.
TEST(StatusText, HintsForResultsThatSayNothing) {
  const struct {
    const char* formula;
    bool exact;
    const char* hint;
  } cases[] = {
      {"(x^2+y^2+z^2+R^2-r^2)^2-4*R^2*(x^2+y^2)", false,
       "R and r are one parameter: letters are read in upper case"},
      {"x^2+Y^2+z^2-1+0*y", false, "Y and y are one coordinate: letters are read in upper case"},
      {"sqr(x^2+y^2+z^2-1)", false,
       "F keeps one sign at every lattice point: tick Exact to see where it touches 0"},
      {"x^2+y^2+z^2+5", false,
       "F keeps one sign at every lattice point: tick Exact to see where it touches 0"},
      {"x^2+y^2+z^2-1", false, ""},
      {"sqr(x^2+y^2+z^2-1)", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    auto context = std::make_unique<EngineContext>();
    PrepareViewWindow(*context);
    PanelFields fields = DefaultPanelFields();
    fields.EditRov = c.formula;
    fields.EditParamR = "0.5";
    PictureOptions options;
    options.Exact = c.exact;
    const StartResult run = RunStartPipeline(fields, options, *context);
    ASSERT_EQ(run.Message, "");
    const std::string detail =
        PictureStatusDetail(run, run.Counts, context->Settings, context->View);
    const std::string hinted = WithHints(detail, run, context->Settings, context->Grid);
    EXPECT_EQ(hinted, detail.empty() || *c.hint == '\0' ? detail + c.hint : detail + "; " + c.hint);
  }
}

}  // namespace
}  // namespace isoshade
