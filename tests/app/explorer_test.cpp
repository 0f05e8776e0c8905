// Every gesture of the explorer ends where a fresh Start would: after each
// step of one session (drags, the wheel, Home, sliders, Play, Turn, an
// option, a new Size, a resize, an opened scene, a link) the texts are the
// ones the gesture must write, and the frame drawn from them on the
// session's context (its kept surface reused) is byte for byte the
// picture of a fresh Start with the same texts.
#include "app/explorer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/frame_pipeline.h"
#include "app/read_scene.h"
#include "app/scene_link.h"
#include "app/start_pipeline.h"
#include "app/turn_by_drag.h"
#include "app/write_scene.h"
#include "base/messages.h"
#include "engine_pictures.h"

namespace isoshade {
namespace {

using testing::Bytes;
using testing::NewContext;

// The steps run in order on one Explorer, so each Want describes the state left by every step
// before it; moving or dropping a step shifts the texts expected later.
struct Step {
  const char* Name;
  // An ASSERT inside a Gesture returns only from its own lambda; the loop still checks the texts
  // and the picture afterwards.
  std::function<void(Explorer&)> Gesture;
  // The texts the gesture must leave, by field.
  std::vector<std::pair<PanelField, std::string>> Want;
  // Left empty, Size is not compared at all, as in the step that types the new Size itself.
  std::string WantSize = "";  // Size's text afterwards, when it changes
};

TEST(Explorer, EveryGestureEndsAsAFreshStartDrawsItsTexts) {
  Explorer explorer;
  explorer.Shown.Fields.EditNodalPoints = "12";  // small, so the table runs fast
  explorer.Shown.Fields.EditRov = "x^2+y^2+z^2-1+k*x";
  // Records the angles and window that Reset brings back in the Home step, so it must run before
  // any gesture changes them.
  explorer.StartDrew(explorer.Shown.Fields);
  auto frames = NewContext();
  // Shared by all steps, so a frame may draw from a surface built in an earlier step; that reuse
  // is what the comparison with a fresh context puts to the test.
  KeptSurface kept;

  const std::vector<Step> steps = {
      {"a press that stays a click turns nothing",
       [](Explorer& e) {
         ASSERT_FALSE(e.BeginDrag(DragKind::Turn).Failed());
         // A move this short returns false and leaves the angles alone, and EndDrag then returns
         // true to report a click.
         EXPECT_FALSE(e.MoveDrag(4, 5));  // within the start drag distance
         EXPECT_TRUE(e.EndDrag());
       },
       {{PanelField::EditAlfa, "60"}, {PanelField::EditBeta, "25"}}},
      {"a drag turns the surface from the press",
       [](Explorer& e) {
         ASSERT_FALSE(e.BeginDrag(DragKind::Turn).Failed());
         EXPECT_TRUE(e.MoveDrag(10, 0));
         // Half a degree per pixel, counted from the press: 40 across takes alfa from 60 to 40,
         // and -20 down takes beta from 25 to 15. Adding up the moves instead would give other
         // angles.
         EXPECT_TRUE(e.MoveDrag(40, -20));  // from the press, not from the last move
         EXPECT_TRUE(e.MoveDrag(2, 1));     // once moved, small steps count
         EXPECT_TRUE(e.MoveDrag(40, -20));
         // False because the drag has moved; coming back near the press at (2, 1) did not make it
         // a click again.
         EXPECT_FALSE(e.EndDrag());
         EXPECT_FALSE(e.MoveDrag(50, 50));  // released
       },
       {{PanelField::EditAlfa, "40"}, {PanelField::EditBeta, "15"}}},
      {"the light drag turns the light only",
       [](Explorer& e) {
         ASSERT_FALSE(e.BeginDrag(DragKind::Light).Failed());
         // The same half degree per pixel, from 30 and 30: -20 across raises the light's alfa to
         // 40, and 30 down raises its beta to 45.
         EXPECT_TRUE(e.MoveDrag(-20, 30));
         e.EndDrag();
       },
       {{PanelField::EditAlfaLight, "40"},
        {PanelField::EditBetaLight, "45"},
        {PanelField::EditAlfa, "40"}}},
      {"the keys turn as a drag from the angles on show",
       [](Explorer& e) { EXPECT_FALSE(e.TurnBy(DragKind::Turn, 10, 0).Failed()); },
       {{PanelField::EditAlfa, "35"}, {PanelField::EditBeta, "15"}}},
      {"a wheel notch zooms about the pointer and y2 follows",
       [](Explorer& e) { EXPECT_FALSE(e.Wheel(250, 250, 500, 500, 1).Failed()); },
       {{PanelField::EditX1, "-1.2"},
        {PanelField::EditX2, "1.2"},
        {PanelField::EditY1, "-1.2"},
        {PanelField::EditY2, "1.20"}}},
      {"Home brings back the angles and the window of the Start",
       [](Explorer& e) { EXPECT_TRUE(e.Reset()); },
       {{PanelField::EditAlfa, "60"},
        {PanelField::EditBeta, "25"},
        {PanelField::EditAlfaLight, "30"},
        {PanelField::EditBetaLight, "30"},
        {PanelField::EditX1, "-1.5"},
        {PanelField::EditY2, "1.5"}}},
      {"a slider writes its parameter's value",
       [](Explorer& e) {
         EXPECT_FALSE(e.Slide(0, 750).Failed());
         // The position is worked back from the text just written, so 0.5 has to lead to 750
         // again.
         EXPECT_EQ(e.SliderPosition(0), 750);
       },
       {{PanelField::EditParamK, "0.5"}}},
      {"a frame of Play moves on from where it stands and turns at the end",
       [](Explorer& e) {
         // The first step from kPlayStart lands on position 0. PlayStep updates the position it is
         // given, so the caller keeps it between frames.
         PlayPosition at{kPlayStart, 1};
         EXPECT_FALSE(e.PlayStep(0, at).Failed());
         EXPECT_EQ(at.Position, 0);
         // At the last position going up, one step reverses the direction and already moves back,
         // hence 0.98. This second step overwrites K, so Want sees only its value.
         at = PlayPosition{kParameterSliderSteps, 1};
         EXPECT_FALSE(e.PlayStep(0, at).Failed());
         EXPECT_EQ(at.Direction, -1);
       },
       {{PanelField::EditParamK, "0.98"}}},
      {"a frame of Turn",
       [](Explorer& e) { EXPECT_FALSE(e.TurnStep().Failed()); },
       {{PanelField::EditAlfa, "62"}}},
      {"an option changed is drawn",
       [](Explorer& e) {
         // Equal to the defaults here, which shows that none of the gestures so far touched the
         // picture's options.
         EXPECT_FALSE(e.OptionsChanged(PictureOptions()));
         e.Shown.Picture.Depth = true;
         EXPECT_TRUE(e.OptionsChanged(PictureOptions()));
       },
       {}},
      {"a new Size refits the window about its centre",
       [](Explorer& e) {
         e.Shown.Picture.Size = "400x300";
         // Writing Size alone does not move the window. The shorter side keeps its 3 units, so
         // 400x300 gets 3 * 400 / 300 = 4 across, -2 to 2.
         e.FitWindowToSize();
       },
       {{PanelField::EditX1, "-2"},
        {PanelField::EditX2, "2"},
        {PanelField::EditY1, "-1.5"},
        {PanelField::EditY2, "1.50"}}},
      {"the picture resized by hand keeps the scale",
       [](Explorer& e) { e.ResizePicture(500, 300); },
       {{PanelField::EditX1, "-2.5"}, {PanelField::EditX2, "2.5"}, {PanelField::EditY2, "1.50"}},
       "500x300"},
      {"an opened scene is on show with its picture's window",
       [](Explorer& e) {
         Scene scene;
         scene.Fields.EditNodalPoints = "10";
         scene.Fields.EditRov = "x^4+y^4+z^4-1";
         scene.Fields.EditAlfa = "15";
         Scene read;
         EXPECT_EQ(e.TakeScene(ReadSceneText(SceneText(scene), "a.toml", read), read),
                   SceneTaken::Taken);
         // The opened scene has the default Size, so the 500x300 left by the resize must not
         // survive.
         EXPECT_EQ(e.WindowSize, std::pair(500, 500));
       },
       {{PanelField::EditRov, "x^4+y^4+z^4-1"},
        {PanelField::EditAlfa, "15"},
        {PanelField::EditX1, "-1.5"}},
       "500"},
      {"a link of the scene on show opens the same scene",
       [](Explorer& e) {
         e.Shown.Fields.EditBeta = "-40";
         Scene read;
         // Copied after the edit of beta and before the link is opened, so the comparison covers
         // the whole scene, picture options included.
         const Scene before = e.Shown;
         EXPECT_EQ(e.TakeScene(ReadSceneLink(SceneLink(e.Shown), read), read), SceneTaken::Taken);
         EXPECT_EQ(e.Shown, before);
       },
       {{PanelField::EditBeta, "-40"}}},
  };

  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Gesture(explorer);
    for (const auto& [field, text] : step.Want) {
      // Compared as text, not as numbers: a y2 that was worked out has two decimals ("1.20"),
      // while Home restores the Start's own "1.5".
      EXPECT_EQ(FieldText(explorer.Shown.Fields, field), text) << PanelFieldName(field);
    }
    if (!step.WantSize.empty()) {
      EXPECT_EQ(explorer.Shown.Picture.Size, step.WantSize);
    }
    PictureOptions options;
    // Turns the picture's texts into the options both pipelines draw with. A failure here ends the
    // whole test, since later steps build on this one.
    ASSERT_FALSE(explorer.ReadOptions(options).Failed());
    const FrameResult frame = RunFramePipeline(explorer.Shown.Fields, options, *frames, kept);
    ASSERT_TRUE(frame.Run.Message.empty()) << frame.Run.Message;
    // A new context for each step, so nothing kept from earlier frames can reach the reference
    // picture.
    auto fresh = NewContext();
    const StartResult start = RunStartPipeline(explorer.Shown.Fields, options, *fresh);
    ASSERT_TRUE(start.Message.empty()) << start.Message;
    EXPECT_EQ(Bytes(frames->Images.Image), Bytes(fresh->Images.Image));
  }
}

// A text a gesture cannot read is named, and the gesture changes nothing.
TEST(Explorer, AGestureThatCannotReadNamesTheFieldAndChangesNothing) {
  struct Case {
    const char* Name;
    std::function<void(Explorer&)> Break;
    std::function<GestureFault(Explorer&)> Gesture;
    FaultPlace Place;
    // Compared only when Place is Panel; the other cases fill it with EditRov merely to have a
    // value.
    PanelField Panel;
  };
  // The zoom limit case breaks no text: 30 notches in divide the width by 1.25^30, about 808, far
  // below the narrowest window allowed.
  const Case cases[] = {
      {"drag", [](Explorer& e) { e.Shown.Fields.EditBeta = "1..2"; },
       [](Explorer& e) { return e.BeginDrag(DragKind::Turn); }, FaultPlace::Panel,
       PanelField::EditBeta},
      {"light drag", [](Explorer& e) { e.Shown.Fields.EditAlfaLight = "x"; },
       [](Explorer& e) { return e.BeginDrag(DragKind::Light); }, FaultPlace::Panel,
       PanelField::EditAlfaLight},
      {"keys", [](Explorer& e) { e.Shown.Fields.EditAlfa = ""; },
       [](Explorer& e) { return e.TurnBy(DragKind::Turn, 10, 0); }, FaultPlace::Panel,
       PanelField::EditAlfa},
      {"wheel", [](Explorer& e) { e.Shown.Fields.EditY2 = "y"; },
       [](Explorer& e) { return e.Wheel(1, 2, 500, 500, 1); }, FaultPlace::Panel,
       PanelField::EditY2},
      {"zoom limit", [](Explorer&) {}, [](Explorer& e) { return e.Wheel(1, 2, 500, 500, 30); },
       FaultPlace::Window, PanelField::EditRov},
      {"slider's lower end", [](Explorer& e) { e.Shown.Fields.ParamRanges[2].From = "-"; },
       [](Explorer& e) { return e.Slide(2, 10); }, FaultPlace::RangeFrom, PanelField::EditRov},
      {"slider's upper end", [](Explorer& e) { e.Shown.Fields.ParamRanges[4].To = "1e999999"; },
       [](Explorer& e) { return e.Slide(4, 10); }, FaultPlace::RangeTo, PanelField::EditRov},
      {"Turn", [](Explorer& e) { e.Shown.Fields.EditAlfa = "6O"; },
       [](Explorer& e) { return e.TurnStep(); }, FaultPlace::Panel, PanelField::EditAlfa},
      {"Size", [](Explorer& e) { e.Shown.Picture.Size = "0"; },
       [](Explorer& e) {
         PictureOptions options;
         return e.ReadOptions(options);
       },
       FaultPlace::Picture, PanelField::EditRov},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new Explorer per case, so one broken text cannot cause the next case's fault.
    Explorer explorer;
    c.Break(explorer);
    // Taken after Break, so the bad text itself must also stay as it was typed.
    const Scene before = explorer.Shown;
    const GestureFault fault = c.Gesture(explorer);
    EXPECT_TRUE(fault.Failed());
    EXPECT_EQ(fault.Place, c.Place);
    if (c.Place == FaultPlace::Panel) {
      EXPECT_EQ(fault.Message, msg::kBadNumber);
      EXPECT_EQ(fault.Panel, c.Panel);
    }
    if (c.Place == FaultPlace::Window) {
      EXPECT_EQ(fault.Message, kZoomLimitText);
    }
    EXPECT_EQ(explorer.Shown, before);
    // A BeginDrag that fails must not leave a drag open, or later moves would turn from angles
    // that were never read.
    EXPECT_FALSE(explorer.Dragging());
  }
}

// The page has no field focus: y2 follows x1, x2 and y1 only once they
// were changed, and a new Size refits first; a Size that does not read
// changes nothing. With ShownSize y2 follows the picture's size instead.
TEST(Explorer, TheTypedWindowFollowsAsLeavingTheFieldsWould) {
  Explorer explorer;
  explorer.Shown.Fields.EditY2 = "7";
  explorer.FollowTypedWindow();
  EXPECT_EQ(explorer.Shown.Fields.EditY2, "7");  // x1, x2, y1 as y2 was made from
  // The window is now 4 wide, and a square picture needs the same height: y2 = -1.5 + 4 = 2.50.
  explorer.Shown.Fields.EditX2 = "2.5";
  explorer.FollowTypedWindow();
  EXPECT_EQ(explorer.Shown.Fields.EditY2, "2.50");
  explorer.Shown.Picture.Size = "nothing";
  explorer.Shown.Fields.EditX1 = "-2.5";
  explorer.FollowTypedWindow();
  EXPECT_EQ(explorer.Shown.Fields.EditY2, "2.50");
  explorer.Shown.Picture.Size = "250x500";  // the 500 x 500 window -2.5..2.5, -1.5..3.5
  // First y2 follows the pending x1 at the old size, -1.5 + 5 = 3.5. Then the refit keeps the
  // width of 5 and doubles the height to 10 about the centre 1, giving -4 to 6.
  explorer.FollowTypedWindow();
  EXPECT_EQ(explorer.WindowSize, std::pair(250, 500));
  EXPECT_EQ(explorer.Shown.Fields.EditX1, "-2.5");
  EXPECT_EQ(explorer.Shown.Fields.EditX2, "2.5");
  EXPECT_EQ(explorer.Shown.Fields.EditY1, "-4");
  EXPECT_EQ(explorer.Shown.Fields.EditY2, "6.00");
  explorer.Shown.Picture.Size = "x";
  explorer.FollowY2();
  EXPECT_EQ(explorer.Shown.Fields.EditY2, "6.00");  // no size to follow
  // Takes the place of the unreadable Size: 5 units over 200 pixels make 2.5 over 100, so y2 = -4
  // + 2.5 = -1.50.
  explorer.ShownSize = std::pair(200, 100);
  explorer.FollowY2();
  EXPECT_EQ(explorer.Shown.Fields.EditY2, "-1.50");
}

}  // namespace
}  // namespace isoshade
