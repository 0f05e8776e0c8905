// The engine as the page calls it: plain C functions over one session (the
// scene the page shows, the engine context, the picture as the canvas
// takes it). The page runs this module in a Web Worker, one call at a time,
// so a run never freezes the page and the session needs no lock.
//
// The page names every value by its scene key ("formula",
// "parameters.k.from", "picture.depth"): the keys of a scene file, listed
// by isoshade_key_path, their values as texts (a colour "R,G,B", a check
// box "true" or "false"). Texts returned stay valid until the next call.
#include <emscripten/emscripten.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/engine_context.h"
#include "app/export_mesh.h"
#include "app/fit_window.h"
#include "app/formula_language.h"
#include "app/frame_pipeline.h"
#include "app/frame_worker.h"
#include "app/message_meaning.h"
#include "app/panel_fields.h"
#include "app/parameter_slider.h"
#include "app/picture_fields.h"
#include "app/read_scene.h"
#include "app/read_settings.h"
#include "app/real_text.h"
#include "app/scene.h"
#include "app/scene_keys.h"
#include "app/scene_link.h"
#include "app/set_y2.h"
#include "app/start_pipeline.h"
#include "app/turn_by_drag.h"
#include "app/write_scene.h"
#include "base/messages.h"
#include "web/rgba_picture.h"
#include "web/run_message_text.h"

namespace {

using namespace isoshade;

// What a run asks of the engine, as the page's events ask it.
enum RunKind {
  kStart = 0,   // Start: the surface built anew, the view's home set
  kMoving = 1,  // a drag, the wheel, a slider, Play, Reset: an exact frame coarse
  kOption = 2,  // a picture option or the colour: drawn whole
  kRefine = 3,  // the full exact picture after a coarse one, the pointer at rest
};

std::array<std::string, 3> WindowCorner(const PanelFields& fields) {
  return {fields.EditX1, fields.EditX2, fields.EditY1};
}

std::pair<int, int> PictureSize(const PictureFields& picture) {
  PictureOptions options;
  return ReadPictureOptions(picture, options).Message.empty()
             ? std::pair(options.Width, options.Height)
             : std::pair(kPictureSide, kPictureSide);
}

struct Session {
  Session() : Context(std::make_unique<EngineContext>()) { PrepareViewWindow(*Context); }

  std::unique_ptr<EngineContext> Context;
  Scene Shown;  // the page's values
  KeptSurface Kept;
  ExactStepRule StepRule;
  PanelFields Home;  // the fields of the last Start drawn, for Reset
  bool HasHome = false;
  std::vector<std::uint8_t> Rgba;
  // The last run.
  int Triangles = 0;
  double Milliseconds = 0.0;
  bool Exact = false;
  int ExactStep = 1;
  std::string Detail;
  web::RunMessageText Message;
  // The drag in progress: the angles at the press, and which pair it turns.
  double PressHorizontal = 0.0;
  double PressVertical = 0.0;
  bool Light = false;
  // The texts of x1, x2 and y1 and the picture size that y2 was last made
  // from: y2 follows them when they change, as the panel sets it on
  // leaving those fields, and is otherwise kept as typed or read.
  std::array<std::string, 3> WindowFrom = WindowCorner(DefaultPanelFields());
  std::pair<int, int> WindowSize{kPictureSide, kPictureSide};
  std::string Out;  // the text last handed to the page
};

Session& TheSession() {
  static Session session;
  return session;
}

const SceneKey* KeyAt(int index) {
  const auto keys = SceneKeys();
  if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) return nullptr;
  return &keys[static_cast<std::size_t>(index)];
}

// "R,G,B" with each part 0 to 255; false leaves `color` alone.
bool ReadColor(std::string_view text, Rgb& color) {
  int parts[3] = {0, 0, 0};
  int at = 0;
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      parts[at] = parts[at] * 10 + (c - '0');
      if (parts[at] > 255) return false;
      digit = true;
    } else if (c == ',' && digit && at < 2) {
      ++at;
      digit = false;
    } else {
      return false;
    }
  }
  if (at != 2 || !digit) return false;
  color = Rgb{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
              static_cast<std::uint8_t>(parts[2])};
  return true;
}

const char* Hand(std::string text) {
  Session& session = TheSession();
  session.Out = std::move(text);
  return session.Out.c_str();
}

void SetMessage(Session& session, std::string_view message, bool hasField, PanelField field) {
  session.Message =
      message.empty() ? web::RunMessageText()
                      : web::WordRunMessage(message, hasField, field, session.Shown.Fields.EditRov);
}

// A message about a field the panel's fields do not list (a picture
// option, a parameter's range): the engine's words and the field's name.
void SetOtherFieldMessage(Session& session, std::string_view message, std::string_view field) {
  session.Message = web::RunMessageText();
  session.Message.Message = std::string(message);
  session.Message.Meaning = std::string(MeaningOf(message));
  session.Message.Field = "The field: " + std::string(field) + ".";
}

// A scene read from a file or a link becomes the page's, as the desktop
// program's panel takes an opened scene. 0: read; 1: the file itself is
// at fault (nothing changes); 2: read, but a field's text does not
// convert (its message, the scene taken all the same).
int TakeScene(Session& session, const SceneReadResult& read, const Scene& scene) {
  if (!read.Message.empty() && !read.HasField) {
    session.Message = web::RunMessageText();
    session.Message.Message = read.Message;
    return 1;
  }
  session.Shown = scene;
  session.WindowFrom = WindowCorner(scene.Fields);
  session.WindowSize = PictureSize(scene.Picture);
  if (!read.HasField) {
    session.Message = web::RunMessageText();
    return 0;
  }
  SetMessage(session, read.FieldMessage, true, read.Field);
  session.Message.Message = read.Message;  // names the file or the link and the key
  return 2;
}

bool ReadParameterRange(Session& session, int parameter, double& from, double& to) {
  const ParameterRangeTexts& range =
      session.Shown.Fields.ParamRanges[static_cast<std::size_t>(parameter)];
  const std::string letter = kParameterLetters[static_cast<std::size_t>(parameter)];
  if (!ReadRealText(range.From, from)) {
    SetOtherFieldMessage(session, msg::kBadNumber, letter + " from");
    return false;
  }
  if (!ReadRealText(range.To, to)) {
    SetOtherFieldMessage(session, msg::kBadNumber, letter + " to");
    return false;
  }
  return true;
}

// A new picture size refits the window about its centre; y2 follows x1,
// x2 and y1 and the picture's shape when they changed, as the panel sets
// it on leaving those fields. A Size that does not read changes nothing.
void FollowWindow(Session& session) {
  PanelFields& fields = session.Shown.Fields;
  PictureOptions options;
  if (!ReadPictureOptions(session.Shown.Picture, options).Message.empty()) return;
  const std::pair size{options.Width, options.Height};
  bool derive = WindowCorner(fields) != session.WindowFrom;
  if (size != session.WindowSize) {
    Window2D window;
    if (ReadWindowCorner(fields.EditX1, fields.EditX2, fields.EditY1, window)) {
      window = RefitWindow(window, session.WindowSize.first, session.WindowSize.second, size.first,
                           size.second);
      fields.EditX1 = BoundText(window.X1);
      fields.EditX2 = BoundText(window.X2);
      fields.EditY1 = BoundText(window.Y1);
    }
    session.WindowSize = size;
    derive = true;
  }
  if (derive) {
    ViewState scratch;
    fields.EditY2 =
        SetY2(scratch, fields.EditX1, fields.EditX2, fields.EditY1, options.Width, options.Height);
    session.WindowFrom = WindowCorner(fields);
  }
}

bool ValidParameter(int parameter) { return parameter >= 0 && parameter < kParameterCount; }

}  // namespace

extern "C" {

// The formula language and the messages, as HTML (the help page's).
EMSCRIPTEN_KEEPALIVE const char* isoshade_help_html() {
  return Hand(std::string(FormulaLanguageHtml()) + MessagesTableHtml());
}

// ---- The scene's keys and values -------------------------------------

EMSCRIPTEN_KEEPALIVE int isoshade_key_count() { return static_cast<int>(SceneKeys().size()); }

EMSCRIPTEN_KEEPALIVE const char* isoshade_key_path(int index) {
  const SceneKey* key = KeyAt(index);
  return Hand(key != nullptr ? SceneKeyPath(*key) : std::string());
}

// The panel field that holds the key's text ("EditRov"), or "".
EMSCRIPTEN_KEEPALIVE const char* isoshade_key_field(int index) {
  const SceneKey* key = KeyAt(index);
  return Hand(key != nullptr && key->Field ? std::string(PanelFieldName(*key->Field))
                                           : std::string());
}

EMSCRIPTEN_KEEPALIVE const char* isoshade_default_value(int index) {
  const SceneKey* key = KeyAt(index);
  Scene defaults;
  return Hand(key != nullptr ? SceneValueText(*key, defaults) : std::string());
}

EMSCRIPTEN_KEEPALIVE const char* isoshade_value(int index) {
  const SceneKey* key = KeyAt(index);
  return Hand(key != nullptr ? SceneValueText(*key, TheSession().Shown) : std::string());
}

// A colour that does not read and a flag other than "true" leave the value
// as it was, and "false" respectively: the page's own controls write them.
EMSCRIPTEN_KEEPALIVE void isoshade_set_value(int index, const char* text) {
  const SceneKey* key = KeyAt(index);
  if (key == nullptr) return;
  Scene& scene = TheSession().Shown;
  switch (key->Kind) {
    case SceneValueKind::Color:
      ReadColor(text, key->Color(scene));
      break;
    case SceneValueKind::Flag:
      key->Flag(scene) = std::string_view(text) == "true";
      break;
    case SceneValueKind::Text:
    case SceneValueKind::MultiLineText:
      key->Text(scene) = text;
      break;
  }
}

// The page's values were set: the window follows them (FollowWindow).
EMSCRIPTEN_KEEPALIVE void isoshade_values_set() { FollowWindow(TheSession()); }

// ---- Runs ----------------------------------------------------------------

// Draws the page's scene (RunKind). Returns 0 when the picture was drawn,
// 1 with a message (and the picture as the run left it).
EMSCRIPTEN_KEEPALIVE int isoshade_run(int kind) {
  Session& session = TheSession();
  EngineContext& context = *session.Context;
  PanelFields& fields = session.Shown.Fields;
  session.Detail.clear();
  PictureOptions options;
  const ReadPictureResult picture = ReadPictureOptions(session.Shown.Picture, options);
  if (!picture.Message.empty()) {
    web::CopyToRgba(context.Images.Image, session.Rgba);  // the picture stays as it was
    SetOtherFieldMessage(session, picture.Message,
                         std::string(PictureFieldName(picture.Field)) + " of the Picture group");
    return 1;
  }
  const Rgb& color = session.Shown.Color;
  context.View.Surface = color;
  if (kind == kStart) session.Kept.Valid = false;
  const FrameKind frameKind = kind == kMoving ? FrameKind::Drag : FrameKind::Option;
  const int step = options.Exact && kind == kMoving ? session.StepRule.Step(frameKind) : 1;
  const auto started = std::chrono::steady_clock::now();
  const FrameResult frame = RunFramePipeline(fields, options, context, session.Kept, ProgressHook(),
                                             DefaultPictureMemoryLimit(), step);
  session.Milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  const StartResult& result = frame.Run;
  session.Triangles = result.TriangleCount;
  session.Exact = result.Exact;
  session.ExactStep = step;
  if (result.Message.empty() && result.Exact) session.StepRule.Timed(step, session.Milliseconds);
  if (result.Message.empty() && !result.Exact) {
    // Without the leading ", " of the text that follows the count.
    session.Detail = DescribeLeftOut(result.Counts, context.Settings, context.View);
    if (session.Detail.starts_with(", ")) session.Detail.erase(0, 2);
  } else if (result.Message.empty() && result.Traced.FailedRays > 0) {
    session.Detail = std::to_string(result.Traced.FailedRays) +
                     " rays met places where F fails, drawn as no surface (first: " +
                     std::string(result.Traced.Failure) + ")";
  }
  if (result.Message.empty() && kind == kStart) {
    session.Home = fields;
    session.HasHome = true;
  }
  web::CopyToRgba(context.Images.Image, session.Rgba);
  SetMessage(session, result.Message, result.HasField, result.Field);
  return result.Message.empty() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* isoshade_rgba() { return TheSession().Rgba.data(); }
EMSCRIPTEN_KEEPALIVE int isoshade_width() { return TheSession().Context->Images.Image.Width(); }
EMSCRIPTEN_KEEPALIVE int isoshade_height() { return TheSession().Context->Images.Image.Height(); }
EMSCRIPTEN_KEEPALIVE int isoshade_triangles() { return TheSession().Triangles; }
EMSCRIPTEN_KEEPALIVE double isoshade_milliseconds() { return TheSession().Milliseconds; }
EMSCRIPTEN_KEEPALIVE int isoshade_exact() { return TheSession().Exact ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int isoshade_exact_step() { return TheSession().ExactStep; }
// What the status line adds: the triangles left out of the picture.
EMSCRIPTEN_KEEPALIVE const char* isoshade_detail() { return TheSession().Detail.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* isoshade_message() { return TheSession().Message.Message.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* isoshade_meaning() { return TheSession().Message.Meaning.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* isoshade_message_field() {
  return TheSession().Message.Field.c_str();
}
EMSCRIPTEN_KEEPALIVE int isoshade_formula_stop() { return TheSession().Message.FormulaStop; }
EMSCRIPTEN_KEEPALIVE int isoshade_formula_ended_early() {
  return TheSession().Message.FormulaEndedEarly ? 1 : 0;
}

// ---- The mouse, the wheel, the sliders ------------------------------------

// A press on the picture: the left button turns the surface, the right one
// (light = 1) the light. Reads the angles the drag starts from; returns 0
// (with the message) when one does not read.
EMSCRIPTEN_KEEPALIVE int isoshade_begin_drag(int light) {
  Session& session = TheSession();
  const PanelFields& fields = session.Shown.Fields;
  const PanelField horizontal = light != 0 ? PanelField::EditAlfaLight : PanelField::EditAlfa;
  const PanelField vertical = light != 0 ? PanelField::EditBetaLight : PanelField::EditBeta;
  session.Light = light != 0;
  if (!ReadRealText(FieldText(fields, horizontal), session.PressHorizontal)) {
    SetMessage(session, msg::kBadNumber, true, horizontal);
    return 0;
  }
  if (!ReadRealText(FieldText(fields, vertical), session.PressVertical)) {
    SetMessage(session, msg::kBadNumber, true, vertical);
    return 0;
  }
  return 1;
}

// The angles dx, dy pixels from the press.
EMSCRIPTEN_KEEPALIVE void isoshade_move_drag(int dx, int dy) {
  Session& session = TheSession();
  PanelFields& fields = session.Shown.Fields;
  const DragAngles angles = TurnByDrag(session.PressHorizontal, session.PressVertical, dx, dy);
  FieldText(fields, session.Light ? PanelField::EditAlfaLight : PanelField::EditAlfa) = angles.Alfa;
  FieldText(fields, session.Light ? PanelField::EditBetaLight : PanelField::EditBeta) = angles.Beta;
}

// Movement (|dx| + |dy|, pixels) below which a press is still a click: the
// desktop's usual start drag distance.
EMSCRIPTEN_KEEPALIVE int isoshade_start_drag_distance() { return 10; }

// The wheel: `notches` up (positive) zoom in about the picture's pixel
// (x, y). 0: the window zoomed; 1: a bound does not read (the message);
// 2: the zoom limit (the text of isoshade_zoom_limit).
EMSCRIPTEN_KEEPALIVE int isoshade_zoom(int x, int y, int notches) {
  Session& session = TheSession();
  PanelFields& fields = session.Shown.Fields;
  Window2D window;
  for (const PanelField field :
       {PanelField::EditX1, PanelField::EditX2, PanelField::EditY1, PanelField::EditY2}) {
    double value = 0.0;
    if (!ReadRealText(FieldText(fields, field), value)) {
      SetMessage(session, msg::kBadNumber, true, field);
      return 1;
    }
    (field == PanelField::EditX1   ? window.X1
     : field == PanelField::EditX2 ? window.X2
     : field == PanelField::EditY1 ? window.Y1
                                   : window.Y2) = value;
  }
  const Bitmap24& picture = session.Context->Images.Image;
  const ZoomTexts zoom = ZoomWindowTexts(window, x, y, picture.Width(), picture.Height(), notches);
  if (!zoom.WithinLimits) return 2;
  fields.EditX1 = zoom.X1;
  fields.EditX2 = zoom.X2;
  fields.EditY1 = zoom.Y1;
  FollowWindow(session);
  return 0;
}

EMSCRIPTEN_KEEPALIVE double isoshade_narrowest_window() { return kNarrowestWindow; }
EMSCRIPTEN_KEEPALIVE double isoshade_widest_window() { return kWidestWindow; }

// Reset view: the angles and the 2-D window of the last Start. 0 when no
// Start has drawn yet.
EMSCRIPTEN_KEEPALIVE int isoshade_reset_view() {
  Session& session = TheSession();
  if (!session.HasHome) return 0;
  for (const PanelField field :
       {PanelField::EditAlfa, PanelField::EditBeta, PanelField::EditAlfaLight,
        PanelField::EditBetaLight, PanelField::EditX1, PanelField::EditX2, PanelField::EditY1,
        PanelField::EditY2}) {
    FieldText(session.Shown.Fields, field) = FieldText(session.Home, field);
  }
  return 1;
}

// A parameter's slider moved to `position`: its value field takes the text
// there. 0 when a range end does not read (the message).
EMSCRIPTEN_KEEPALIVE int isoshade_slide(int parameter, int position) {
  Session& session = TheSession();
  double from = 0.0;
  double to = 0.0;
  if (!ValidParameter(parameter) || !ReadParameterRange(session, parameter, from, to)) return 0;
  FieldText(session.Shown.Fields, kParameterFields[static_cast<std::size_t>(parameter)]) =
      ParameterSliderText(from, to, position);
  return 1;
}

// Where a parameter's slider stands for its value; -1 when the value or a
// range end does not read (the slider then stays where it is).
EMSCRIPTEN_KEEPALIVE int isoshade_slider_position(int parameter) {
  if (!ValidParameter(parameter)) return -1;
  const PanelFields& fields = TheSession().Shown.Fields;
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

// One frame of Turn: the horizontal angle kTurnStep further. 0 when it
// does not read (the message).
EMSCRIPTEN_KEEPALIVE int isoshade_turn_step() {
  Session& session = TheSession();
  std::string& alfa = session.Shown.Fields.EditAlfa;
  double value = 0.0;
  if (!ReadRealText(alfa, value)) {
    SetMessage(session, msg::kBadNumber, true, PanelField::EditAlfa);
    return 0;
  }
  alfa = TurnedAlfa(value);
  return 1;
}

EMSCRIPTEN_KEEPALIVE int isoshade_slider_steps() { return kParameterSliderSteps; }
EMSCRIPTEN_KEEPALIVE int isoshade_play_start() { return kPlayStart; }
// Play's next position from `position` moving in `direction` (1 or -1):
// position * 2 + (direction > 0 ? 1 : 0), so one number carries both.
EMSCRIPTEN_KEEPALIVE int isoshade_play_next(int position, int direction) {
  const PlayPosition next = NextPlayPosition(position, direction);
  return next.Position * 2 + (next.Direction > 0 ? 1 : 0);
}

// ---- Scene files, links and meshes ----------------------------------------

// Reads a scene file's text (name: the file's, for the messages). 0, 1, 2
// as TakeScene.
EMSCRIPTEN_KEEPALIVE int isoshade_read_scene(const char* text, const char* name) {
  Scene scene;
  const SceneReadResult read = ReadSceneText(text, name, scene);
  return TakeScene(TheSession(), read, scene);
}

// Reads a link's fragment; 0, 1, 2 as TakeScene.
EMSCRIPTEN_KEEPALIVE int isoshade_read_link(const char* fragment) {
  Scene scene;
  const SceneReadResult read = ReadSceneLink(fragment, scene);
  return TakeScene(TheSession(), read, scene);
}

// The scene's name as a gallery lists it, "" when the text is no scene.
EMSCRIPTEN_KEEPALIVE const char* isoshade_scene_name(const char* text) {
  Scene scene;
  return Hand(ReadSceneText(text, "gallery", scene).Message.empty() ? scene.Name : std::string());
}

// The page's scene as a scene file: "" when a text is not UTF-8 (the
// message names the key).
EMSCRIPTEN_KEEPALIVE const char* isoshade_scene_text() {
  Session& session = TheSession();
  std::string fault;
  std::string text = SceneText(session.Shown, &fault);
  session.Message = web::RunMessageText();
  session.Message.Message = fault;
  return Hand(std::move(text));
}

// The page's address fragment for its scene ("#..."), "" as SceneText.
EMSCRIPTEN_KEEPALIVE const char* isoshade_link() { return Hand(SceneLink(TheSession().Shown)); }

// Writes the lattice's mesh of the page's scene to `path` (in the page's
// memory file system; .obj, .stl or .ply), as `isoshade-cli mesh -o`
// writes it. Returns "" or the message.
EMSCRIPTEN_KEEPALIVE const char* isoshade_write_mesh(const char* path) {
  Session& session = TheSession();
  EngineContext& context = *session.Context;
  PanelFields& fields = session.Shown.Fields;
  ViewState view;
  RenderSettings settings;
  const ReadSettingsResult read = ReadSettings(fields, settings, view);
  if (!read.Message.empty()) {
    SetMessage(session, read.Message, true, read.Field);
    return Hand(std::string(read.Message));
  }
  context.View = view;
  // The mesh is built in the frames' store: their next picture builds the
  // surface again.
  session.Kept.Valid = false;
  const LatticeMeshResult written = WriteLatticeMesh(settings, context, path);
  if (!written.Message.empty()) {
    SetMessage(session, written.Message, false, PanelField::EditRov);
    return Hand(std::string(written.Message));
  }
  return Hand(written.Failure);
}

}  // extern "C"
