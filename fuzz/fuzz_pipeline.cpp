// Feeds arbitrary bytes as the 17 panel field texts (split at '\n', in the
// order the settings are read) through the whole headless Start command and
// checks what must hold after every run: a picture or one of the defined
// messages, the hidden work image white again, and a triangle count that
// matches the store. Grid points are kept small so one input takes
// milliseconds; every other field is used as fuzzed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/engine_context.h"
#include "app/messages.h"
#include "app/panel_fields.h"
#include "app/parse_integer.h"
#include "app/start_pipeline.h"
#include "surface/grid_limits.h"

namespace {

using namespace isoshade;

void Require(bool condition) {
  if (!condition) std::abort();
}

constexpr std::string_view kDefinedMessages[] = {
    msg::kBadExpression,       msg::kBadNumber,    msg::kEvalBadExpression,
    msg::kDivisionByZero,      msg::kBadPowerBase, msg::kBadLogArgument,
    msg::kUndefinedTangent,    msg::kNegativeSqrt, msg::kBadArcsin,
    msg::kBadArccos,           msg::kBadFactorial, msg::kFloatOverflow,
    msg::kFloatDivisionByZero, msg::kFloatInvalid, msg::kBadNodalPoints,
    msg::kBadDefinitionSet,
};

bool IsDefinedMessage(std::string_view message) {
  for (const std::string_view defined : kDefinedMessages) {
    if (message == defined) return true;
  }
  return false;
}

// Well-formed grid point counts above this are replaced by a small count, so
// the sampling and the cube pass stay within a few thousand cells.
constexpr std::int32_t kMaxFuzzedPoints = 12;

PanelFields SplitFields(std::string_view data) {
  PanelFields fields;
  for (int i = 0; i < kPanelFieldCount; ++i) {
    const std::size_t end = data.find('\n');
    FieldText(fields, static_cast<PanelField>(i)) = std::string(data.substr(0, end));
    data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
  }
  const ParsedInteger points = ParseInteger(fields.EditNodalPoints);
  if (points.ErrorPosition == 0 && points.Value > kMaxFuzzedPoints) {
    // 2..12, still derived from the input.
    fields.EditNodalPoints = std::to_string(2 + points.Value % (kMaxFuzzedPoints - 1));
  }
  return fields;
}

bool HiddenImageWhite(const Bitmap24& hidden) {
  // One comparison of the whole block (rows and their padding are white
  // when clean), so the check costs little next to the run.
  static const std::vector<std::uint8_t> white(
      static_cast<std::size_t>(hidden.Stride()) * static_cast<std::size_t>(hidden.Height()), 255);
  return std::memcmp(hidden.Data(), white.data(), white.size()) == 0;
}

// One context for the whole process, as the desktop program has one view
// window: its large blocks are made once. Each input starts from the view
// state the window has when it opens, so an input's outcome does not
// depend on the ones before it: grid cells outside a run's block are never
// read, the hidden image is white after every run (checked), and the
// visible image is cleared before anything is drawn on it.
EngineContext& FreshContext() {
  static const std::unique_ptr<EngineContext> context = [] {
    auto made = std::make_unique<EngineContext>();
    PrepareViewWindow(*made);
    return made;
  }();
  context->View = ViewState();
  context->View.SurfaceRed = 10;
  context->View.SurfaceGreen = 150;
  context->View.SurfaceBlue = 255;
  context->Store.TriangleCount = 0;
  context->Grid.GridCountX = 0;
  context->Grid.GridCountY = 0;
  context->Grid.GridCountZ = 0;
  return *context;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PanelFields fields =
      SplitFields(std::string_view(reinterpret_cast<const char*>(data), size));
  EngineContext& context = FreshContext();
  int progressCalls = 0;
  auto progress = [&progressCalls](int done, int total) {
    Require(done >= 0 && done <= total);
    ++progressCalls;
    return true;
  };
  const StartResult result = RunStartPipeline(fields, context, progress);

  Require(HiddenImageWhite(context.Images.MemoryImage));
  Require(result.Settings.Formula == fields.EditRov);
  if (result.Message.empty()) {
    // A picture: the pass ran to its end over every stored triangle.
    Require(!result.Stopped);
    Require(result.TriangleCount == context.Store.TriangleCount);
    Require(progressCalls == result.TriangleCount / 100 + 1);
    return 0;
  }
  Require(IsDefinedMessage(result.Message));
  Require(result.TriangleCount == 0);
  Require(progressCalls == 0);
  if (result.HasField) {
    Require(result.Message == msg::kBadNumber || result.Message == msg::kFloatOverflow);
    Require(result.Field != PanelField::EditRov);
  }
  return 0;
}
