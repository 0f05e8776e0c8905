// One person exploring a surface: the scene on show (panel fields, picture
// fields, colour, name and description), the view Home returns to, the
// drag in progress and the picture size the 2-D window was made for; every
// gesture (a drag of the surface or the light, a wheel notch, Home, a
// slider, a frame of Play or Turn, a new Size, an opened scene) is one
// call here that changes the texts, for the desktop program's panel and
// the page alike, and returns the field it could not read. The shells
// turn events into these calls and the texts and faults into widgets;
// each picture is then what Start draws from the texts (RunFramePipeline).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/clip_fields.h"
#include "app/color_fields.h"
#include "app/engine_context.h"
#include "app/look_fields.h"
#include "app/panel_fields.h"
#include "app/parameter_slider.h"
#include "app/picture_fields.h"
#include "app/read_scene.h"
#include "app/scene.h"
#include "base/picture_options.h"

namespace isoshade {

// Movement (|dx| + |dy|, pixels) below which a press is still a click: the
// usual start drag distance of the desktops.
inline constexpr int kStartDragDistance = 10;

// What a wheel notch past the zoom limits says, in the status line.
extern const std::string_view kZoomLimitText;

// Where a gesture's text did not read.
enum class FaultPlace {
  None,       // the gesture was applied
  Panel,      // a panel field (Panel)
  Picture,    // a picture option's text (Picture)
  RangeFrom,  // the lower end of parameter Parameter's range
  RangeTo,    // its upper end
  Window,     // the 2-D window as a whole: the zoom limit (kZoomLimitText)
};

struct GestureFault {
  std::string_view Message;  // empty when the gesture was applied
  FaultPlace Place = FaultPlace::None;
  PanelField Panel = PanelField::EditRov;
  PictureField Picture = PictureField::Size;
  // A Picture fault in the clip region's, the look's or the colour's
  // fields instead (ReadPictureResult's InClip, Clip, Look and Color).
  bool InClip = false;
  ClipField Clip = ClipField::Sphere;
  std::optional<LookField> Look;
  std::optional<ColorField> Color;
  int Parameter = 0;

  bool Failed() const { return !Message.empty(); }
};

// How an opened scene (a file, a link) was taken.
enum class SceneTaken {
  Taken,           // the scene is on show
  Refused,         // the file itself is at fault: nothing changed
  TakenWithFault,  // on show, but a field's text does not convert
};

enum class DragKind { Turn, Light };

// An arrow key turns as a drag of this many pixels would (5 degrees).
inline constexpr int kKeyTurnPixels = 10;

class Explorer {
 public:
  // The texts on show; the shells write what the user typed into it.
  Scene Shown;
  // The picture size the 2-D window's bounds are for.
  std::pair<int, int> WindowSize{kPictureSide, kPictureSide};
  // The size of the picture on show, which y2 follows when Size does not
  // read; without one y2 then stays as it is.
  std::optional<std::pair<int, int>> ShownSize;
  // The shell's own start drag distance (the desktop's setting).
  int StartDragDistance = kStartDragDistance;

  // Start drew these fields: Home returns to their view.
  void StartDrew(const PanelFields& fields);
  bool HasHome() const { return hasHome_; }

  // A press on the picture: reads the angles the drag turns from.
  GestureFault BeginDrag(DragKind kind);
  // The pointer dx, dy pixels from the press: false while it is still a
  // click (within StartDragDistance) or no drag is under way; otherwise
  // the angles are turned (TurnByDrag).
  bool MoveDrag(int dx, int dy);
  // The release; true when the press stayed a click.
  bool EndDrag();
  bool Dragging() const { return dragging_; }
  // A drag from the angles on show, in one step (the keyboard's arrows,
  // kKeyTurnPixels a press).
  GestureFault TurnBy(DragKind kind, int dx, int dy);

  // `notches` of the wheel (up, positive, zooms in) about the pixel (x, y)
  // of a width x height picture: x1, x2 and y1 zoomed, y2 following.
  GestureFault Wheel(int x, int y, int width, int height, int notches);
  // Home: the angles and the 2-D window of the last Start; false before one.
  bool Reset();

  // Parameter p's slider moved to `position`: its value takes the text there.
  GestureFault Slide(int parameter, int position);
  // One frame of Play: `at` moves on (NextPlayPosition) and the value follows.
  GestureFault PlayStep(int parameter, PlayPosition& at);
  // One frame of Turn: the horizontal angle kTurnStep further.
  GestureFault TurnStep();
  // Where p's slider stands for its value; -1 when a text does not read.
  int SliderPosition(int parameter) const;

  // The picture options as they read now.
  GestureFault ReadOptions(PictureOptions& options) const;
  // An option was changed: true when the options read and differ from
  // `asked` (the last drawn or asked for), so the picture is drawn again.
  bool OptionsChanged(const PictureOptions& asked) const;

  // A new Size: x1, x2 and y1 refit from WindowSize's picture to it
  // (RefitWindow, BoundText) and y2 follows. A Size that does not read
  // changes nothing of the window but y2 (FollowY2).
  void FitWindowToSize();
  // The picture resized by hand to width x height (clamped): the window
  // keeps its scale and centre, Size takes the new size, y2 follows.
  void ResizePicture(int width, int height);
  // y2 from x1, x2 and y1 for the picture's shape (Size's, or ShownSize's
  // when Size does not read), as the panel sets it on leaving those fields.
  void FollowY2();
  // For a shell without field focus (the page): after texts were typed,
  // a new Size refits the window, and y2 follows x1, x2 and y1 when they
  // changed since y2 was last made from them. A Size that does not read
  // changes nothing.
  void FollowTypedWindow();

  // An opened scene file or link; WindowSize becomes its picture's size.
  SceneTaken TakeScene(const SceneReadResult& read, const Scene& scene);

 private:
  bool hasHome_ = false;
  PanelFields home_;
  bool dragging_ = false;
  bool moved_ = false;
  DragKind dragKind_ = DragKind::Turn;
  double pressHorizontal_ = 0.0;
  double pressVertical_ = 0.0;
  // The texts of x1, x2 and y1 that y2 was last made from.
  std::string windowFrom_[3] = {DefaultPanelFields().EditX1, DefaultPanelFields().EditX2,
                                DefaultPanelFields().EditY1};
};

}  // namespace isoshade
