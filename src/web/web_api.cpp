// The engine as the page calls it: plain C functions over one session (the
// panel's texts, the engine context, the picture as the canvas takes it).
// The page runs this module in a Web Worker, one call at a time, so a run
// never freezes the page and the session needs no lock.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_context.h"
#include "app/frame_pipeline.h"
#include "app/panel_fields.h"
#include "app/real_text.h"
#include "app/set_y2.h"
#include "app/start_pipeline.h"
#include "app/turn_by_drag.h"
#include "base/messages.h"
#include "web/rgba_picture.h"
#include "web/run_message_text.h"

namespace {

using namespace isoshade;

struct Session {
  Session() : Context(std::make_unique<EngineContext>()), Fields(DefaultPanelFields()) {
    PrepareViewWindow(*Context);
  }

  std::unique_ptr<EngineContext> Context;
  PanelFields Fields;
  KeptSurface Kept;
  std::vector<std::uint8_t> Rgba;
  int Triangles = 0;
  double Milliseconds = 0.0;
  web::RunMessageText Message;
  double PressAlfa = 0.0;
  double PressBeta = 0.0;
};

Session& TheSession() {
  static Session session;
  return session;
}

PanelField FieldAt(int index) { return static_cast<PanelField>(index); }

bool ValidField(int index) { return index >= 0 && index < kPanelFieldCount; }

void SetMessage(Session& session, std::string_view message, bool hasField, PanelField field) {
  session.Message = message.empty()
                        ? web::RunMessageText()
                        : web::WordRunMessage(message, hasField, field, session.Fields.EditRov);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int isoshade_field_count() { return kPanelFieldCount; }

EMSCRIPTEN_KEEPALIVE const char* isoshade_field_name(int index) {
  static std::string name;
  name = ValidField(index) ? std::string(PanelFieldName(FieldAt(index))) : std::string();
  return name.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* isoshade_default_text(int index) {
  static const PanelFields defaults = DefaultPanelFields();
  static const std::string none;
  return ValidField(index) ? FieldText(defaults, FieldAt(index)).c_str() : none.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* isoshade_field(int index) {
  static const std::string none;
  return ValidField(index) ? FieldText(TheSession().Fields, FieldAt(index)).c_str() : none.c_str();
}

EMSCRIPTEN_KEEPALIVE void isoshade_set_field(int index, const char* text) {
  if (ValidField(index)) FieldText(TheSession().Fields, FieldAt(index)) = text;
}

EMSCRIPTEN_KEEPALIVE void isoshade_set_color(int red, int green, int blue) {
  ViewState& view = TheSession().Context->View;
  view.SurfaceRed = static_cast<std::uint8_t>(red);
  view.SurfaceGreen = static_cast<std::uint8_t>(green);
  view.SurfaceBlue = static_cast<std::uint8_t>(blue);
}

// Start (frame 0) or a frame of a drag (frame 1, which draws the kept
// triangles again when only the view changed: the same picture). EditY2
// follows EditX1, EditX2 and EditY1 first, as the panel sets it on leaving
// them. Returns 0 when the picture was drawn, 1 with a message.
EMSCRIPTEN_KEEPALIVE int isoshade_start(int frame) {
  Session& session = TheSession();
  EngineContext& context = *session.Context;
  const PictureOptions options;
  session.Fields.EditY2 = SetY2(context.View, session.Fields.EditX1, session.Fields.EditX2,
                                session.Fields.EditY1, options.Width, options.Height);
  const auto started = std::chrono::steady_clock::now();
  StartResult result;
  if (frame != 0) {
    result = RunFramePipeline(session.Fields, options, context, session.Kept).Run;
  } else {
    session.Kept.Valid = false;
    result = RunStartPipeline(session.Fields, options, context, ProgressHook(), PassForm::Banded);
  }
  session.Milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  session.Triangles = result.TriangleCount;
  web::CopyToRgba(context.Images.Image, session.Rgba);
  SetMessage(session, result.Message, result.HasField, result.Field);
  return result.Message.empty() ? 0 : 1;
}

// A left press on the picture: reads the angles the drag starts from.
// Returns 0 (with the message) when one does not read.
EMSCRIPTEN_KEEPALIVE int isoshade_begin_drag() {
  Session& session = TheSession();
  if (!ReadRealText(session.Fields.EditAlfa, session.PressAlfa)) {
    SetMessage(session, msg::kBadNumber, true, PanelField::EditAlfa);
    return 0;
  }
  if (!ReadRealText(session.Fields.EditBeta, session.PressBeta)) {
    SetMessage(session, msg::kBadNumber, true, PanelField::EditBeta);
    return 0;
  }
  return 1;
}

// The angles dx, dy pixels from the press (EditAlfa and EditBeta set).
EMSCRIPTEN_KEEPALIVE void isoshade_move_drag(int dx, int dy) {
  Session& session = TheSession();
  const DragAngles angles = TurnByDrag(session.PressAlfa, session.PressBeta, dx, dy);
  session.Fields.EditAlfa = angles.Alfa;
  session.Fields.EditBeta = angles.Beta;
}

// Movement (|dx| + |dy|, pixels) below which a press is still a click: the
// desktop's usual start drag distance.
EMSCRIPTEN_KEEPALIVE int isoshade_start_drag_distance() { return 10; }

EMSCRIPTEN_KEEPALIVE const std::uint8_t* isoshade_rgba() { return TheSession().Rgba.data(); }
EMSCRIPTEN_KEEPALIVE int isoshade_width() { return TheSession().Context->Images.Image.Width(); }
EMSCRIPTEN_KEEPALIVE int isoshade_height() { return TheSession().Context->Images.Image.Height(); }
EMSCRIPTEN_KEEPALIVE int isoshade_triangles() { return TheSession().Triangles; }
EMSCRIPTEN_KEEPALIVE double isoshade_milliseconds() { return TheSession().Milliseconds; }

EMSCRIPTEN_KEEPALIVE const char* isoshade_message() { return TheSession().Message.Message.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* isoshade_meaning() { return TheSession().Message.Meaning.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* isoshade_message_field() {
  return TheSession().Message.Field.c_str();
}
EMSCRIPTEN_KEEPALIVE int isoshade_formula_stop() { return TheSession().Message.FormulaStop; }
EMSCRIPTEN_KEEPALIVE int isoshade_formula_ended_early() {
  return TheSession().Message.FormulaEndedEarly ? 1 : 0;
}

}  // extern "C"
