// The engine as the page calls it: plain C functions over one session (the
// scene the page shows, the engine context, the picture as the canvas
// takes it). The page runs this module in a Web Worker, one call at a time,
// so a run never freezes the page and the session needs no lock; a long run
// pauses now and then in the worker's event loop, where the worker hears
// only a Cancel and calls nothing of this module.
//
// The page names every value by its scene key ("formula",
// "parameters.k.from", "picture.depth"): the keys of a scene file, listed
// by isoshade_key_path, their values as texts (a colour "R,G,B", a check
// box "true" or "false"). Texts returned stay valid until the next call.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/animation_request.h"
#include "app/coalesce_request.h"
#include "app/engine_context.h"
#include "app/explorer.h"
#include "app/export_mesh.h"
#include "app/formula_language.h"
#include "app/frame_pipeline.h"
#include "app/frame_worker.h"
#include "app/gif_recording.h"
#include "app/message_meaning.h"
#include "app/panel_fields.h"
#include "app/parameter_slider.h"
#include "app/picture_fields.h"
#include "app/read_rgb.h"
#include "app/read_scene.h"
#include "app/read_settings.h"
#include "app/scene.h"
#include "app/scene_keys.h"
#include "app/scene_link.h"
#include "app/start_pipeline.h"
#include "app/status_text.h"
#include "app/used_parameters.h"
#include "app/write_scene.h"
#include "base/messages.h"
#include "web/rgba_picture.h"
#include "web/run_message_text.h"

// A long run and the page (worker.js): the status line's text of what is
// drawn so far, posted to the page; and a pause of the run in the worker's
// event loop (emscripten's Asyncify unwinds the run to it and back, the
// functions of paused_functions.json), where a Cancel the page sent
// meanwhile is heard. The pause returns 0 when the run is to stop.
EM_JS(void, isoshade_page_progress, (const char* status), { Module["runProgress"](status); });
EM_ASYNC_JS(int, isoshade_page_pause, (), { return await Module["runPaused"](); });

namespace {

using namespace isoshade;

// What a run asks of the engine, as the page's events ask it.
enum RunKind {
  kStart = 0,   // Start: the surface built anew, the view's home set
  kMoving = 1,  // a drag, the wheel, a slider, Play, Reset: an exact frame coarse
  kOption = 2,  // a picture option, the colour, the full exact picture after a
                // coarse one: drawn whole
};

// The progress hook of a run: tells the page what is drawn about every
// kPostMilliseconds and before a surface is built (its sampling has no hook
// of its own; the page shows it only once the run has lasted a moment), and
// pauses for the page about every kPauseMilliseconds (a tile of the exact
// picture, a chunk of triangles or a surface's build apart). A run shorter
// than that never pauses: a Cancel comes only after a moment anyway. The
// answers only go on or stop: the picture drawn is the same as without
// the hook.
class PageProgress {
 public:
  static constexpr double kPauseMilliseconds = 50.0;
  static constexpr double kPostMilliseconds = 250.0;

  PageProgress(bool exact, std::string& status)
      : exact_(exact),
        status_(status),
        nextPause_(Now() + kPauseMilliseconds),
        nextPost_(Now() + kPostMilliseconds) {}

  bool operator()(int done, int total) {
    // The last call of a whole picture: it is drawn, so it stays.
    if (total > 0 && done == total) return !cancelled_;
    done_ = done;
    total_ = total;
    // (0, 0): asked before the build and after it; the first is news.
    const bool building = total == 0;
    const bool buildBegins = building && !buildAnnounced_;
    buildAnnounced_ = buildAnnounced_ || building;
    if (buildBegins || (!building && Now() >= nextPost_)) {
      status_ = ProgressStatusText(exact_, done, total);
      isoshade_page_progress(status_.c_str());
      nextPost_ = Now() + kPostMilliseconds;
    }
    if (Now() < nextPause_) return true;
    cancelled_ = isoshade_page_pause() == 0;
    nextPause_ = Now() + kPauseMilliseconds;
    return !cancelled_;
  }

  bool Cancelled() const { return cancelled_; }
  int Done() const { return done_; }
  int Total() const { return total_; }

 private:
  static double Now() { return emscripten_get_now(); }

  bool exact_;
  std::string& status_;
  double nextPause_;
  double nextPost_;
  bool cancelled_ = false;
  bool buildAnnounced_ = false;
  int done_ = 0;
  int total_ = 0;
};

struct Session {
  Session() : Context(std::make_unique<EngineContext>()) {
    PrepareViewWindow(*Context);
    // The page tells a click from a drag itself before it posts a move (its
    // queue keeps only the latest move), so every move it sends turns.
    Exploring.StartDragDistance = 0;
  }

  std::unique_ptr<EngineContext> Context;
  Explorer Exploring;        // the page's values and gestures
  Scene Reported;            // the values as the page holds them
  std::vector<int> Changed;  // the keys isoshade_changed_count found
  KeptSurface Kept;
  ExactStepRule StepRule;
  std::vector<std::uint8_t> Rgba;
  // The last run.
  int Triangles = 0;
  double Milliseconds = 0.0;
  bool Exact = false;
  int ExactStep = 1;
  bool Pausing = false;    // isoshade_run_pausing's: the page may cancel it
  bool Cancelled = false;  // the page's Cancel stopped it
  std::string Progress;    // the status line while it was drawn
  std::string Status;
  std::string Detail;
  web::RunMessageText Message;
  std::string Out;  // the text last handed to the page
  // The gallery scene last opened (its name, "torus", the file's bytes and
  // the scene's own name), while the page shows it; empty after a file or
  // a long link of one's own.
  std::string GalleryName;
  std::string GalleryText;
  std::string GallerySceneName;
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

const char* Hand(std::string text) {
  Session& session = TheSession();
  session.Out = std::move(text);
  return session.Out.c_str();
}

void SetMessage(Session& session, std::string_view message, bool hasField, PanelField field) {
  session.Message = message.empty() ? web::RunMessageText()
                                    : web::WordRunMessage(message, hasField, field,
                                                          session.Exploring.Shown.Fields.EditRov);
}

// A message about a field the panel's fields do not list (a picture
// option, a parameter's range): the engine's words and the field's name.
void SetOtherFieldMessage(Session& session, std::string_view message, std::string_view field) {
  session.Message = web::RunMessageText();
  session.Message.Message = std::string(message);
  session.Message.Meaning = std::string(MeaningOf(message));
  session.Message.Field = "The field: " + std::string(field) + ".";
}

// A gesture's fault as the page words it: the engine's message and the
// field it names.
void SetFaultMessage(Session& session, const GestureFault& fault) {
  const std::string letter = kParameterLetters[static_cast<std::size_t>(fault.Parameter)];
  switch (fault.Place) {
    case FaultPlace::Panel:
      SetMessage(session, fault.Message, true, fault.Panel);
      return;
    case FaultPlace::Picture:
      if (fault.InClip) {
        SetOtherFieldMessage(session, fault.Message, ClipFieldName(fault.Clip));
      } else if (fault.Look) {
        SetOtherFieldMessage(session, fault.Message, LookFieldName(*fault.Look));
      } else if (fault.Color) {
        SetOtherFieldMessage(session, fault.Message, ColorFieldName(*fault.Color));
      } else {
        SetOtherFieldMessage(
            session, fault.Message,
            std::string(PictureFieldName(fault.Picture)) + " of the Picture group");
      }
      return;
    case FaultPlace::RangeFrom:
      SetOtherFieldMessage(session, fault.Message, letter + " from");
      return;
    case FaultPlace::RangeTo:
      SetOtherFieldMessage(session, fault.Message, letter + " to");
      return;
    case FaultPlace::Window:
    case FaultPlace::None:
      session.Message = web::RunMessageText();
      return;
  }
}

// A scene read from a file or a link becomes the page's, as the desktop
// program's panel takes an opened scene. 0: read; 1: the file itself is
// at fault (nothing changes); 2: read, but a field's text does not
// convert (its message, the scene taken all the same).
int TakeScene(Session& session, const SceneReadResult& read, const Scene& scene) {
  switch (session.Exploring.TakeScene(read, scene)) {
    case SceneTaken::Refused:
      session.Message = web::RunMessageText();
      session.Message.Message = read.Message;
      return 1;
    case SceneTaken::Taken:
      session.Message = web::RunMessageText();
      return 0;
    case SceneTaken::TakenWithFault:
      break;
  }
  SetMessage(session, read.FieldMessage, true, read.Field);
  session.Message.Message = read.Message;  // names the file or the link and the key
  return 2;
}

bool ValidParameter(int parameter) { return parameter >= 0 && parameter < kParameterCount; }

// A scene file's bytes as the file holds them: the reader, not the page,
// tells a byte order mark, a NUL or bytes that are not UTF-8, as it does
// for the command line.
std::string_view FileBytes(const std::uint8_t* bytes, int size) {
  return size > 0 ? std::string_view(reinterpret_cast<const char*>(bytes),
                                     static_cast<std::size_t>(size))
                  : std::string_view();
}

// A scene taken from the gallery file `name` ("torus.toml") is the base
// of the page's short address; any other scene taken clears it.
void SetGallery(Session& session, int taken, std::string_view name, std::string_view text) {
  if (taken == 1) return;  // nothing changed
  std::string_view stem = name;
  if (stem.size() > 5 && stem.substr(stem.size() - 5) == ".toml") stem.remove_suffix(5);
  if (!IsGalleryName(stem)) {
    session.GalleryName.clear();
    session.GalleryText.clear();
    return;
  }
  session.GalleryName = stem;
  session.GalleryText = text;
  Scene gallery;
  ReadSceneText(text, name, gallery);
  session.GallerySceneName = gallery.Name;
}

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
  return Hand(key != nullptr ? SceneValueText(*key, TheSession().Exploring.Shown) : std::string());
}

// A colour that does not read and a flag other than "true" leave the value
// as it was, and "false" respectively: the page's own controls write them.
EMSCRIPTEN_KEEPALIVE void isoshade_set_value(int index, const char* text) {
  const SceneKey* key = KeyAt(index);
  if (key == nullptr) return;
  Scene& scene = TheSession().Exploring.Shown;
  switch (key->Kind) {
    case SceneValueKind::Color:
      ReadRgb(text, key->Color(scene));
      break;
    case SceneValueKind::Flag:
      key->Flag(scene) = std::string_view(text) == "true";
      break;
    case SceneValueKind::Text:
    case SceneValueKind::MultiLineText:
    case SceneValueKind::Number:
    case SceneValueKind::NumberPair:
      key->Text(scene) = text;
      break;
  }
}

// The page's values were set (the page holds them): the window follows
// them (FollowTypedWindow).
EMSCRIPTEN_KEEPALIVE void isoshade_values_set() {
  Session& session = TheSession();
  session.Reported = session.Exploring.Shown;
  session.Exploring.FollowTypedWindow();
}

// How many keys' values differ from those the page holds; the page is
// then taken to hold them all. isoshade_changed_key(i) gives their indices.
EMSCRIPTEN_KEEPALIVE int isoshade_changed_count() {
  Session& session = TheSession();
  session.Changed.clear();
  const auto keys = SceneKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (SceneValueText(keys[i], session.Exploring.Shown) !=
        SceneValueText(keys[i], session.Reported)) {
      session.Changed.push_back(static_cast<int>(i));
    }
  }
  session.Reported = session.Exploring.Shown;
  return static_cast<int>(session.Changed.size());
}

EMSCRIPTEN_KEEPALIVE int isoshade_changed_key(int i) {
  const std::vector<int>& changed = TheSession().Changed;
  return i >= 0 && static_cast<std::size_t>(i) < changed.size()
             ? changed[static_cast<std::size_t>(i)]
             : -1;
}

// ---- Runs ----------------------------------------------------------------

// Draws the page's scene (RunKind). Returns 0 when the picture was drawn,
// 1 with a message (and the picture as the run left it).
EMSCRIPTEN_KEEPALIVE int isoshade_run(int kind) {
  Session& session = TheSession();
  EngineContext& context = *session.Context;
  const PanelFields& fields = session.Exploring.Shown.Fields;
  session.Status.clear();
  session.Detail.clear();
  session.Cancelled = false;
  PictureOptions options;
  const GestureFault picture = session.Exploring.ReadOptions(options);
  if (picture.Failed()) {
    web::CopyToRgba(context.Images.Image, session.Rgba);  // the picture stays as it was
    SetFaultMessage(session, picture);
    return 1;
  }
  context.View.Surface = session.Exploring.Shown.Color;
  if (kind == kStart) session.Kept.Valid = false;
  const FrameKind frameKind = kind == kMoving ? FrameKind::Drag : FrameKind::Option;
  const int step = options.Exact && kind == kMoving ? session.StepRule.Step(frameKind) : 1;
  const auto started = std::chrono::steady_clock::now();
  PageProgress progress(options.Exact, session.Progress);
  const FrameResult frame = RunFramePipeline(
      fields, options, context, session.Kept,
      session.Pausing ? ProgressHook(progress) : ProgressHook(), DefaultPictureMemoryLimit(), step);
  session.Milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  const StartResult& result = frame.Run;
  session.Triangles = result.TriangleCount;
  session.Exact = result.Exact;
  session.ExactStep = step;
  session.Cancelled = progress.Cancelled() && frame.Abandoned && result.Message.empty();
  // A cancelled picture's time says nothing of a whole one's.
  if (result.Message.empty() && result.Exact && !session.Cancelled)
    session.StepRule.Timed(step, session.Milliseconds);
  if (session.Cancelled) {
    session.Status =
        CancelledStatusText(options.Exact, progress.Done(), progress.Total(), session.Milliseconds);
  } else if (result.Message.empty()) {
    session.Status =
        PictureStatusText(result.Exact, step, result.TriangleCount, session.Milliseconds);
    session.Detail = PictureStatusDetail(result, result.Counts, context.Settings, context.View);
    // After Start, as the desktop program's status line: the hints for a
    // result that says nothing of itself.
    if (kind == kStart)
      session.Detail = WithHints(session.Detail, result, context.Settings, context.Grid);
  }
  // A cancelled Start drew only part of its picture: Home stays the last whole one's.
  if (result.Message.empty() && kind == kStart && !session.Cancelled) {
    session.Exploring.StartDrew(fields);
  }
  web::CopyToRgba(context.Images.Image, session.Rgba);
  SetMessage(session, result.Message, result.HasField, result.Field);
  return result.Message.empty() ? 0 : 1;
}

// isoshade_run as the page's worker calls it (through ccall, async): a long
// run tells its progress and pauses for the page now and then (PageProgress),
// where a Cancel stops it. A plain isoshade_run never pauses.
EMSCRIPTEN_KEEPALIVE int isoshade_run_pausing(int kind) {
  Session& session = TheSession();
  session.Pausing = true;
  const int outcome = isoshade_run(kind);
  session.Pausing = false;
  return outcome;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* isoshade_rgba() { return TheSession().Rgba.data(); }
EMSCRIPTEN_KEEPALIVE int isoshade_width() { return TheSession().Context->Images.Image.Width(); }
EMSCRIPTEN_KEEPALIVE int isoshade_height() { return TheSession().Context->Images.Image.Height(); }
EMSCRIPTEN_KEEPALIVE int isoshade_triangles() { return TheSession().Triangles; }
EMSCRIPTEN_KEEPALIVE double isoshade_milliseconds() { return TheSession().Milliseconds; }
EMSCRIPTEN_KEEPALIVE int isoshade_exact() { return TheSession().Exact ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int isoshade_exact_step() { return TheSession().ExactStep; }
// 1 when the page's Cancel stopped the last run (its status says where).
EMSCRIPTEN_KEEPALIVE int isoshade_cancelled() { return TheSession().Cancelled ? 1 : 0; }
// The status line after a drawn picture, and what it adds: the triangles
// left out of the picture, the rays that met places where F fails.
EMSCRIPTEN_KEEPALIVE const char* isoshade_status() { return TheSession().Status.c_str(); }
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
EMSCRIPTEN_KEEPALIVE int isoshade_fix_place() { return TheSession().Message.FixPlace; }
EMSCRIPTEN_KEEPALIVE const char* isoshade_fix_advice() {
  return TheSession().Message.FixAdvice.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* isoshade_fix_formula() {
  return TheSession().Message.FixFormula.c_str();
}

// ---- The mouse, the wheel, the sliders ------------------------------------

// A press on the picture: the left button turns the surface, the right one
// (light = 1) the light. Reads the angles the drag starts from; returns 0
// (with the message) when one does not read.
EMSCRIPTEN_KEEPALIVE int isoshade_begin_drag(int light) {
  Session& session = TheSession();
  const GestureFault fault =
      session.Exploring.BeginDrag(light != 0 ? DragKind::Light : DragKind::Turn);
  if (fault.Failed()) SetFaultMessage(session, fault);
  return fault.Failed() ? 0 : 1;
}

// The angles dx, dy pixels from the press.
EMSCRIPTEN_KEEPALIVE void isoshade_move_drag(int dx, int dy) {
  TheSession().Exploring.MoveDrag(dx, dy);
}

// Movement (|dx| + |dy|, pixels) below which a press is still a click.
EMSCRIPTEN_KEEPALIVE int isoshade_start_drag_distance() { return kStartDragDistance; }

// The page's queue takes its rule from CoalesceRequest: the kinds by name,
// and for a waiting and an arriving request of two kinds (and buttons,
// light 1) whether both wait (0), the new replaces the old (1) or carries
// both steps (2). The page's requests are steps, never the whole state.
EMSCRIPTEN_KEEPALIVE int isoshade_request_kind_count() { return kRequestKindCount; }

EMSCRIPTEN_KEEPALIVE const char* isoshade_request_kind_name(int kind) {
  static std::string name;
  name = std::string(RequestKindName(static_cast<RequestKind>(kind)));
  return name.c_str();
}

EMSCRIPTEN_KEEPALIVE int isoshade_coalesce(int pendingKind, int pendingLight, int incomingKind,
                                           int incomingLight) {
  QueuedRequest pending;
  pending.Kind = static_cast<RequestKind>(pendingKind);
  pending.Light = pendingLight != 0;
  QueuedRequest incoming;
  incoming.Kind = static_cast<RequestKind>(incomingKind);
  incoming.Light = incomingLight != 0;
  return static_cast<int>(CoalesceRequest(pending, incoming));
}

EMSCRIPTEN_KEEPALIVE int isoshade_key_turn_pixels() { return kKeyTurnPixels; }

// The wheel: `notches` up (positive) zoom in about the picture's pixel
// (x, y). 0: the window zoomed; 1: a bound does not read (the message);
// 2: the zoom limit (the text of isoshade_zoom_limit).
EMSCRIPTEN_KEEPALIVE int isoshade_zoom(int x, int y, int notches) {
  Session& session = TheSession();
  const Bitmap24& picture = session.Context->Images.Image;
  const GestureFault fault =
      session.Exploring.Wheel(x, y, picture.Width(), picture.Height(), notches);
  if (fault.Place == FaultPlace::Window) return 2;
  if (fault.Failed()) {
    SetFaultMessage(session, fault);
    return 1;
  }
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* isoshade_zoom_limit() { return kZoomLimitText.data(); }

// Reset view: the angles and the 2-D window of the last Start. 0 when no
// Start has drawn yet.
EMSCRIPTEN_KEEPALIVE int isoshade_reset_view() { return TheSession().Exploring.Reset() ? 1 : 0; }

// A parameter's slider moved to `position`: its value field takes the text
// there. 0 when a range end does not read (the message).
EMSCRIPTEN_KEEPALIVE int isoshade_slide(int parameter, int position) {
  Session& session = TheSession();
  if (!ValidParameter(parameter)) return 0;
  const GestureFault fault = session.Exploring.Slide(parameter, position);
  if (fault.Failed()) SetFaultMessage(session, fault);
  return fault.Failed() ? 0 : 1;
}

// Where a parameter's slider stands for its value; -1 when the value or a
// range end does not read (the slider then stays where it is).
EMSCRIPTEN_KEEPALIVE int isoshade_slider_position(int parameter) {
  return TheSession().Exploring.SliderPosition(parameter);
}

// One frame of Turn: the horizontal angle kTurnStep further. 0 when it
// does not read (the message).
EMSCRIPTEN_KEEPALIVE int isoshade_turn_step() {
  Session& session = TheSession();
  const GestureFault fault = session.Exploring.TurnStep();
  if (fault.Failed()) SetFaultMessage(session, fault);
  return fault.Failed() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int isoshade_slider_steps() { return kParameterSliderSteps; }
EMSCRIPTEN_KEEPALIVE int isoshade_play_start() { return kPlayStart; }
// One frame of Play: parameter's slider moves on from `position` in
// `direction` (1 or -1) and its value takes the text there. Returns the
// new position * 2 + (direction > 0 ? 1 : 0), so one number carries both;
// -1 when a range end does not read (the message).
EMSCRIPTEN_KEEPALIVE int isoshade_play_step(int parameter, int position, int direction) {
  Session& session = TheSession();
  if (!ValidParameter(parameter)) return -1;
  PlayPosition at{position, direction};
  const GestureFault fault = session.Exploring.PlayStep(parameter, at);
  if (fault.Failed()) {
    SetFaultMessage(session, fault);
    return -1;
  }
  return at.Position * 2 + (at.Direction > 0 ? 1 : 0);
}

// ---- Scene files, links and meshes ----------------------------------------

// Reads a scene file's `size` bytes (name: the file's, for the messages).
// 0, 1, 2 as TakeScene.
EMSCRIPTEN_KEEPALIVE int isoshade_read_scene(const std::uint8_t* bytes, int size,
                                             const char* name) {
  Scene scene;
  const SceneReadResult read = ReadSceneText(FileBytes(bytes, size), name, scene);
  const int taken = TakeScene(TheSession(), read, scene);
  SetGallery(TheSession(), taken, "", "");
  return taken;
}

// A scene of the gallery (name: its file's, "torus.toml"), as
// isoshade_read_scene; while it is shown the address takes its short form.
EMSCRIPTEN_KEEPALIVE int isoshade_read_gallery_scene(const std::uint8_t* bytes, int size,
                                                     const char* name) {
  Scene scene;
  const std::string_view text = FileBytes(bytes, size);
  const SceneReadResult read = ReadSceneText(text, name, scene);
  const int taken = TakeScene(TheSession(), read, scene);
  SetGallery(TheSession(), taken, name, text);
  return taken;
}

// Reads a link's fragment; 0, 1, 2 as TakeScene. A short link comes with
// its gallery file through isoshade_read_gallery_link; here it is refused
// with the fault of its name.
EMSCRIPTEN_KEEPALIVE int isoshade_read_link(const char* fragment) {
  Scene scene;
  const SceneReadResult read = GalleryLinkName(fragment).empty()
                                   ? ReadSceneLink(fragment, scene)
                                   : ReadGalleryLink(fragment, {}, scene);
  const int taken = TakeScene(TheSession(), read, scene);
  SetGallery(TheSession(), taken, "", "");
  return taken;
}

// The gallery file a short link opens ("torus.toml" for "#scene=torus&..."),
// "" for a long link or a name that is no gallery scene's.
EMSCRIPTEN_KEEPALIVE const char* isoshade_link_gallery_file(const char* fragment) {
  const std::string_view name = GalleryLinkName(fragment);
  return Hand(IsGalleryName(name) ? std::string(name) + ".toml" : std::string());
}

// Reads a short link against the `size` bytes of the gallery file it
// names; 0, 1, 2 as TakeScene.
EMSCRIPTEN_KEEPALIVE int isoshade_read_gallery_link(const char* fragment, const std::uint8_t* bytes,
                                                    int size) {
  Scene scene;
  const std::string_view text = FileBytes(bytes, size);
  const SceneReadResult read = ReadGalleryLink(fragment, text, scene);
  const int taken = TakeScene(TheSession(), read, scene);
  SetGallery(TheSession(), taken, std::string(GalleryLinkName(fragment)) + ".toml", text);
  return taken;
}

// The scene's name as a gallery lists it, "" when the file's `size` bytes
// are no scene.
EMSCRIPTEN_KEEPALIVE const char* isoshade_scene_name(const std::uint8_t* bytes, int size) {
  Scene scene;
  return Hand(ReadSceneText(FileBytes(bytes, size), "gallery", scene).Message.empty()
                  ? scene.Name
                  : std::string());
}

// The page's scene as a scene file: "" when a text is not UTF-8 (the
// message names the key).
EMSCRIPTEN_KEEPALIVE const char* isoshade_scene_text() {
  Session& session = TheSession();
  std::string fault;
  std::string text = SceneText(session.Exploring.Shown, &fault);
  session.Message = web::RunMessageText();
  session.Message.Message = fault;
  return Hand(std::move(text));
}

// The page's address fragment for its scene ("#..."), "" as SceneText: the
// short form while the scene is the gallery one last opened, changed or
// not, its name kept (the page drops the name and the description with
// the formula they came with: then the scene is one's own).
EMSCRIPTEN_KEEPALIVE const char* isoshade_link() {
  Session& session = TheSession();
  const Scene& shown = session.Exploring.Shown;
  if (!session.GalleryName.empty() && shown.Name == session.GallerySceneName) {
    std::string link = GalleryLink(shown, session.GalleryName, session.GalleryText);
    if (!link.empty()) return Hand(std::move(link));
  }
  return Hand(SceneLink(shown));
}

// Writes the lattice's mesh of the page's scene to `path` (in the page's
// memory file system; .obj, .stl or .ply), as `isoshade-cli mesh -o`
// writes it. Returns "" or the message.
EMSCRIPTEN_KEEPALIVE const char* isoshade_write_mesh(const char* path) {
  Session& session = TheSession();
  EngineContext& context = *session.Context;
  const PanelFields& fields = session.Exploring.Shown.Fields;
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

// ---- Recording an animation -------------------------------------------------

namespace {

// A recording in progress: a context of its own, prepared as the command
// line prepares one (the view's picture is left alone), and its GIF.
struct PageRecording {
  std::unique_ptr<EngineContext> Context;
  std::unique_ptr<GifRecording> Gif;
  int Frames = 0;
};

PageRecording& TheRecording() {
  static PageRecording recording;
  return recording;
}

// The GIF first: it refers to the context.
void EndRecording() {
  PageRecording& recording = TheRecording();
  recording.Gif.reset();
  recording.Context.reset();
  recording.Frames = 0;
}

// A refused choice of the dialog: its words and the entry at fault.
int RefuseRecording(Session& session, const std::string& message, std::string_view entry) {
  SetOtherFieldMessage(session, message, std::string(entry) + " of Record");
  return 1;
}

// Bit p set when the formula uses parameter p.
int UsedParameterBits(std::string_view formula) {
  const auto used = UsedParameters(formula);
  int bits = 0;
  for (int p = 0; p < kParameterCount; ++p) {
    if (used[static_cast<std::size_t>(p)]) bits |= 1 << p;
  }
  return bits;
}

}  // namespace

extern "C" {

// Record's choices, the parameters the page's formula uses (a parameter it
// does not use would record one picture over and over); the page's sliders
// and Play buttons follow them too.
EMSCRIPTEN_KEEPALIVE int isoshade_record_choices() {
  return UsedParameterBits(TheSession().Exploring.Shown.Fields.EditRov);
}

// The same of a formula being typed, before the page sends it.
EMSCRIPTEN_KEEPALIVE int isoshade_used_parameters(const char* formula) {
  return UsedParameterBits(formula);
}

// Begins recording the page's scene as a GIF: moving 0 is a full turn
// from the Alfa field, 1 to 5 the parameter K to T over its range From..To;
// `frames` frames at `fps` frames a second, drawn as `isoshade-cli animate`
// draws them. The choices are checked as the desktop program's Record…
// checks them, then the fields as given are run once. 0: begun; 1: the
// message (isoshade_message and the rest), nothing begun.
EMSCRIPTEN_KEEPALIVE int isoshade_record_begin(int moving, int frames, int fps) {
  Session& session = TheSession();
  EndRecording();
  PageRecording& recording = TheRecording();
  const PanelFields& fields = session.Exploring.Shown.Fields;
  if (moving < 0 || moving > kParameterCount)
    return RefuseRecording(session, "No such choice", "Record");
  AnimationInputs inputs;
  inputs.Turn = moving == 0;
  inputs.Parameter = inputs.Turn ? 0 : moving - 1;
  inputs.Frames = frames;
  inputs.Fps = fps;
  const ParameterRangeTexts& range = fields.ParamRanges[static_cast<std::size_t>(inputs.Parameter)];
  inputs.From = range.From;
  inputs.To = range.To;
  const std::string letter =
      inputs.Turn ? "Alfa" : kParameterLetters[static_cast<std::size_t>(inputs.Parameter)];
  AnimationRequest request;
  const AnimationCheck check = CheckAnimationInputs(inputs, request);
  switch (check.Failing) {
    case AnimationInput::None:
      break;
    case AnimationInput::Frames:
      return RefuseRecording(
          session,
          "The frames must be " + std::to_string(check.Min) + " to " + std::to_string(check.Max) +
              (inputs.Turn ? "" : " for a parameter") + ", not " + std::to_string(frames),
          "Frames");
    case AnimationInput::Fps:
      return RefuseRecording(session,
                             "The frames a second must be " + std::to_string(check.Min) + " to " +
                                 std::to_string(check.Max) + ", not " + std::to_string(fps),
                             "Frames a second");
    case AnimationInput::Parameter:
      return RefuseRecording(session, "No such choice", "Record");
    case AnimationInput::Range:
      return RefuseRecording(session,
                             "The range of " + letter + " must be two numbers, not '" + range.From +
                                 "' and '" + range.To + "'",
                             letter + " from and to");
    case AnimationInput::EmptyRange:
      return RefuseRecording(session,
                             "The range of " + letter + " runs from " + range.From + " to " +
                                 range.To + ": nothing would move",
                             letter + " from and to");
  }
  PictureOptions options;
  const GestureFault picture = session.Exploring.ReadOptions(options);
  if (picture.Failed()) {
    SetFaultMessage(session, picture);
    return 1;
  }
  request.Fields = fields;
  request.Options = options;
  request.Format = AnimationFormat::Gif;

  recording.Context = std::make_unique<EngineContext>();
  PrepareViewWindow(*recording.Context);
  recording.Context->View.Surface = session.Exploring.Shown.Color;
  const PanelField swept = request.Swept;
  // The first run's message as a Start's; a frame's with the frame and
  // the moving value, as Record… words it.
  const DescribeRunFailure describe = [swept, letter](const StartResult& run, int frame,
                                                      const PanelFields& texts) {
    Session& session = TheSession();
    SetMessage(session, run.Message, run.HasField, run.Field);
    if (frame < 0) return std::string(run.Message);
    session.Message.Message = std::string(run.Message) + " in frame " + std::to_string(frame + 1) +
                              " (" + letter + " " + FieldText(texts, swept) + ")";
    return session.Message.Message;
  };
  recording.Gif = std::make_unique<GifRecording>(request, *recording.Context, describe);
  recording.Frames = frames;
  const AnimationResult first = recording.Gif->Begin();
  if (!first.Message.empty()) {
    EndRecording();
    return 1;
  }
  return 0;
}

// Draws the recording's next step (each frame twice: its colours, then
// its pixels). 0: more to come; 1: the file is whole (isoshade_record_file);
// 2: the message, and the recording ends with nothing written.
EMSCRIPTEN_KEEPALIVE int isoshade_record_step() {
  Session& session = TheSession();
  PageRecording& recording = TheRecording();
  if (!recording.Gif) return 2;
  session.Message = web::RunMessageText();
  const std::string message = recording.Gif->Step();
  if (!message.empty()) {
    // A frame's message is described already; another is the encoder's.
    if (session.Message.Message.empty()) SetOtherFieldMessage(session, message, "Record");
    EndRecording();
    return 2;
  }
  return recording.Gif->Finished() ? 1 : 0;
}

// Steps done and in all; the frames a second pass has written (1) or the
// first has counted (0).
EMSCRIPTEN_KEEPALIVE int isoshade_record_done() {
  const PageRecording& recording = TheRecording();
  return recording.Gif ? recording.Gif->Done() : 0;
}
EMSCRIPTEN_KEEPALIVE int isoshade_record_steps() {
  const PageRecording& recording = TheRecording();
  return recording.Gif ? recording.Gif->Steps() : 0;
}
EMSCRIPTEN_KEEPALIVE int isoshade_record_frames() { return TheRecording().Frames; }

// The GIF once whole: its bytes, valid until isoshade_record_end.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* isoshade_record_file() {
  const PageRecording& recording = TheRecording();
  return recording.Gif ? recording.Gif->File().data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int isoshade_record_file_size() {
  const PageRecording& recording = TheRecording();
  return recording.Gif ? static_cast<int>(recording.Gif->File().size()) : 0;
}

// Ends the recording (done, or cancelled between frames): its memory goes.
EMSCRIPTEN_KEEPALIVE void isoshade_record_end() { EndRecording(); }

}  // extern "C"
