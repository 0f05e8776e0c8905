/*
 * Carries out each gesture as an edit of the texts in Shown: numbers are parsed from the strings,
 * changed, and written back as strings. BeginDrag stores the angles at the press and MoveDrag
 * works from those, so a move has no effect until a press has been read. Wheel, FitWindowToSize
 * and ResizePicture end in FollowY2, which derives y2 and notes in windowFrom_ the texts it used.
 * FollowTypedWindow compares against that note, and against WindowSize, to find what typing has
 * changed.
 */
#include "app/explorer.h"

#include <algorithm>
#include <cstdlib>

#include "app/fit_window.h"
#include "app/real_text.h"
#include "app/set_y2.h"
#include "app/turn_by_drag.h"
#include "base/messages.h"
#include "base/view_state.h"

namespace isoshade {

const std::string_view kZoomLimitText = "Zoom limit: the 2-D window is from 0.1 to 1e+06 wide";

namespace {

// What Reset copies back. Size and the parameter values are not among them, so they survive Home.
constexpr PanelField kHomeFields[] = {PanelField::EditAlfa,      PanelField::EditBeta,
                                      PanelField::EditAlfaLight, PanelField::EditBetaLight,
                                      PanelField::EditX1,        PanelField::EditX2,
                                      PanelField::EditY1,        PanelField::EditY2};

GestureFault PanelFault(PanelField field) {
  GestureFault fault;
  fault.Message = msg::kBadNumber;
  fault.Place = FaultPlace::Panel;
  fault.Panel = field;
  return fault;
}

GestureFault RangeFault(FaultPlace end, int parameter) {
  GestureFault fault;
  fault.Message = msg::kBadNumber;
  fault.Place = end;
  fault.Parameter = parameter;
  return fault;
}

PanelField Horizontal(DragKind kind) {
  return kind == DragKind::Turn ? PanelField::EditAlfa : PanelField::EditAlfaLight;
}

PanelField Vertical(DragKind kind) {
  return kind == DragKind::Turn ? PanelField::EditBeta : PanelField::EditBetaLight;
}

// Must pass before the casts to std::size_t below: a negative index would turn into a huge one.
bool ValidParameter(int parameter) { return parameter >= 0 && parameter < kParameterCount; }

// The size Size gives, when it reads.
std::optional<std::pair<int, int>> SizeOf(const PictureFields& picture) {
  PictureOptions options;
  if (!ReadPictureOptions(picture, options).Message.empty()) return std::nullopt;
  return std::pair(options.Width, options.Height);
}

bool SameOptions(const PictureOptions& a, const PictureOptions& b) {
  return a.Depth == b.Depth && a.TwoSided == b.TwoSided && a.BackColor == b.BackColor &&
         a.Ambient == b.Ambient && a.Width == b.Width && a.Height == b.Height &&
         a.Smooth == b.Smooth && a.Exact == b.Exact && a.Clip == b.Clip &&
         a.Specular == b.Specular && a.SecondLight == b.SecondLight &&
         a.AlfaLight2 == b.AlfaLight2 && a.BetaLight2 == b.BetaLight2 && a.Box == b.Box &&
         a.Axes == b.Axes;
}

}  // namespace

void Explorer::StartDrew(const PanelFields& fields) {
  home_ = fields;
  hasHome_ = true;
}

// The flags are cleared before anything is read, so after a fault no drag is under way and
// MoveDrag does nothing.
GestureFault Explorer::BeginDrag(DragKind kind) {
  dragging_ = false;
  moved_ = false;
  dragKind_ = kind;
  const PanelFields& fields = Shown.Fields;
  if (!ReadRealText(FieldText(fields, Horizontal(kind)), pressHorizontal_)) {
    return PanelFault(Horizontal(kind));
  }
  if (!ReadRealText(FieldText(fields, Vertical(kind)), pressVertical_)) {
    return PanelFault(Vertical(kind));
  }
  dragging_ = true;
  return {};
}

bool Explorer::MoveDrag(int dx, int dy) {
  if (!dragging_) return false;
  // With a distance of 10, a move of (6, 3) sums to 9 and is still a click, while (6, 4) starts
  // the drag. Once moved_ is set the test is skipped, so the pointer can come back to the press
  // point and the angles follow it.
  if (!moved_ && std::abs(dx) + std::abs(dy) < StartDragDistance) return false;
  moved_ = true;
  // dx and dy are totals since the press, applied to the angles read there. Starting from the
  // texts on show instead would add the whole distance again at every move.
  const DragAngles angles = TurnByDrag(pressHorizontal_, pressVertical_, dx, dy);
  FieldText(Shown.Fields, Horizontal(dragKind_)) = angles.Alfa;
  FieldText(Shown.Fields, Vertical(dragKind_)) = angles.Beta;
  return true;
}

bool Explorer::EndDrag() {
  const bool click = !moved_;
  dragging_ = false;
  return click;
}

GestureFault Explorer::TurnBy(DragKind kind, int dx, int dy) {
  const GestureFault fault = BeginDrag(kind);
  if (fault.Failed()) return fault;
  moved_ = true;  // a step of the keys is never a click
  // Were moved_ still false, a step of kKeyTurnPixels (10) would be dropped wherever a shell sets
  // StartDragDistance above 10.
  MoveDrag(dx, dy);
  dragging_ = false;
  return {};
}

// All four bounds are read before any text is written, so a fault or a reached zoom limit leaves
// the window as it was.
GestureFault Explorer::Wheel(int x, int y, int width, int height, int notches) {
  PanelFields& fields = Shown.Fields;
  Window2D window;
  for (const PanelField field :
       {PanelField::EditX1, PanelField::EditX2, PanelField::EditY1, PanelField::EditY2}) {
    double value = 0.0;
    // The chained conditional selects the member of window that receives value; its last arm is
    // EditY2.
    if (!ReadRealText(FieldText(fields, field), value)) return PanelFault(field);
    (field == PanelField::EditX1   ? window.X1
     : field == PanelField::EditX2 ? window.X2
     : field == PanelField::EditY1 ? window.Y1
                                   : window.Y2) = value;
  }
  const ZoomTexts zoom = ZoomWindowTexts(window, x, y, width, height, notches);
  if (!zoom.WithinLimits) {
    GestureFault fault;
    fault.Message = kZoomLimitText;
    fault.Place = FaultPlace::Window;
    return fault;
  }
  fields.EditX1 = zoom.X1;
  fields.EditX2 = zoom.X2;
  fields.EditY1 = zoom.Y1;
  FollowY2();
  return {};
}

bool Explorer::Reset() {
  if (!hasHome_) return false;
  for (const PanelField field : kHomeFields)
    FieldText(Shown.Fields, field) = FieldText(home_, field);
  return true;
}

// Only the ends of the range are read. The parameter's own text is overwritten, so it may hold
// something that is no number. An invalid index changes nothing and reports no fault.
GestureFault Explorer::Slide(int parameter, int position) {
  if (!ValidParameter(parameter)) return {};
  const ParameterRangeTexts& range = Shown.Fields.ParamRanges[static_cast<std::size_t>(parameter)];
  double from = 0.0;
  double to = 0.0;
  if (!ReadRealText(range.From, from)) return RangeFault(FaultPlace::RangeFrom, parameter);
  if (!ReadRealText(range.To, to)) return RangeFault(FaultPlace::RangeTo, parameter);
  FieldText(Shown.Fields, kParameterFields[static_cast<std::size_t>(parameter)]) =
      ParameterSliderText(from, to, position);
  return {};
}

// The position advances before Slide reads the range, so it has moved on even when a fault comes
// back.
GestureFault Explorer::PlayStep(int parameter, PlayPosition& at) {
  at = NextPlayPosition(at.Position, at.Direction);
  return Slide(parameter, at.Position);
}

GestureFault Explorer::TurnStep() {
  std::string& alfa = Shown.Fields.EditAlfa;
  double value = 0.0;
  if (!ReadRealText(alfa, value)) return PanelFault(PanelField::EditAlfa);
  alfa = TurnedAlfa(value);
  return {};
}

// An invalid index gives -1 as well.
int Explorer::SliderPosition(int parameter) const {
  if (!ValidParameter(parameter)) return -1;
  const PanelFields& fields = Shown.Fields;
  const ParameterRangeTexts& range = fields.ParamRanges[static_cast<std::size_t>(parameter)];
  double from = 0.0;
  double to = 0.0;
  double value = 0.0;
  if (!ReadRealText(range.From, from) || !ReadRealText(range.To, to) ||
      !ReadRealText(FieldText(fields, kParameterFields[static_cast<std::size_t>(parameter)]),
                    value)) {
    return -1;
  }
  return ParameterSliderPosition(from, to, value);
}

// Picture is filled in even when the fault lies in a clip, look or colour field, so InClip, Look
// and Color must be looked at to place it.
GestureFault Explorer::ReadOptions(PictureOptions& options) const {
  const ReadPictureResult read = ReadPictureOptions(Shown.Picture, options);
  GestureFault fault;
  if (read.Message.empty()) return fault;
  fault.Message = read.Message;
  fault.Place = FaultPlace::Picture;
  fault.Picture = read.Field;
  fault.InClip = read.InClip;
  fault.Clip = read.Clip;
  fault.Look = read.Look;
  fault.Color = read.Color;
  return fault;
}

bool Explorer::OptionsChanged(const PictureOptions& asked) const {
  PictureOptions options;
  return !(ReadOptions(options).Message.empty() && SameOptions(options, asked));
}

void Explorer::FitWindowToSize() {
  PanelFields& fields = Shown.Fields;
  if (const std::optional<std::pair<int, int>> size = SizeOf(Shown.Picture)) {
    Window2D window;
    if (*size != WindowSize &&
        ReadWindowCorner(fields.EditX1, fields.EditX2, fields.EditY1, window)) {
      // Needs the old WindowSize, which is why that is replaced only afterwards. At an unchanged
      // size the texts are not rewritten.
      window = RefitWindow(window, WindowSize.first, WindowSize.second, size->first, size->second);
      fields.EditX1 = BoundText(window.X1);
      fields.EditX2 = BoundText(window.X2);
      fields.EditY1 = BoundText(window.Y1);
    }
    WindowSize = *size;
  }
  FollowY2();
}

void Explorer::ResizePicture(int width, int height) {
  width = std::clamp(width, kMinPictureSide, kMaxPictureSide);
  height = std::clamp(height, kMinPictureSide, kMaxPictureSide);
  PanelFields& fields = Shown.Fields;
  // The 2-D window keeps its scale and centre: the larger picture shows
  // more of the plane, nothing is stretched.
  Window2D window;
  if (ReadWindow(fields.EditX1, fields.EditX2, fields.EditY1, fields.EditY2, window)) {
    // For example, x from -5 to 5 in a picture 500 wide is 0.02 a pixel; at 1000 wide it becomes
    // -10 to 10.
    window = KeepScaleWindow(window, WindowSize.first, width, height);
    const double across = window.X2 - window.X1;
    fields.EditX1 = PixelBoundText(window.X1, across, width);
    fields.EditX2 = PixelBoundText(window.X2, across, width);
    fields.EditY1 = PixelBoundText(window.Y1, across, width);
  }
  // 500 by 500 is written "500", 640 by 480 "640x480". This has to precede FollowY2, which takes
  // the picture's shape from this text.
  Shown.Picture.Size = width == height ? std::to_string(width)
                                       : std::to_string(width) + "x" + std::to_string(height);
  WindowSize = {width, height};
  FollowY2();  // the upper bound follows the picture's new shape
}

void Explorer::FollowY2() {
  std::optional<std::pair<int, int>> size = SizeOf(Shown.Picture);
  if (!size) size = ShownSize;
  if (!size) return;
  PanelFields& fields = Shown.Fields;
  // SetY2 works on a view state; a local one keeps the engine's out of this.
  ViewState scratch;
  fields.EditY2 =
      SetY2(scratch, fields.EditX1, fields.EditX2, fields.EditY1, size->first, size->second);
  // Reached only when a size was found. Without one the old note stays, so a changed corner still
  // counts as changed later.
  windowFrom_[0] = fields.EditX1;
  windowFrom_[1] = fields.EditX2;
  windowFrom_[2] = fields.EditY1;
}

void Explorer::FollowTypedWindow() {
  const std::optional<std::pair<int, int>> size = SizeOf(Shown.Picture);
  if (!size) return;
  const PanelFields& fields = Shown.Fields;
  // Texts are compared, not numbers: "1" retyped as "1.0" counts as moved. An edit to y2 alone
  // does not.
  const bool cornerMoved = fields.EditX1 != windowFrom_[0] || fields.EditX2 != windowFrom_[1] ||
                           fields.EditY1 != windowFrom_[2];
  if (*size != WindowSize) {
    // This ends in FollowY2 itself, so a new size and a moved corner are both dealt with here.
    FitWindowToSize();
  } else if (cornerMoved) {
    FollowY2();
  }
}

SceneTaken Explorer::TakeScene(const SceneReadResult& read, const Scene& scene) {
  if (!read.Message.empty() && !read.HasField) return SceneTaken::Refused;
  Shown = scene;
  // Noting the scene's corner keeps its own y2 in place until x1, x2, y1 or Size is edited. The
  // view Home returns to is still that of the last Start.
  windowFrom_[0] = scene.Fields.EditX1;
  windowFrom_[1] = scene.Fields.EditX2;
  windowFrom_[2] = scene.Fields.EditY1;
  // The scene's bounds are those of its own picture size (read_scene.h).
  WindowSize = SizeOf(scene.Picture).value_or(std::pair(kPictureSide, kPictureSide));
  return read.HasField ? SceneTaken::TakenWithFault : SceneTaken::Taken;
}

}  // namespace isoshade
