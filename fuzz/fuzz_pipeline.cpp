// Feeds arbitrary bytes as the 17 panel field texts (split at '\n', in the
// order the settings are read) through the whole headless Start command and
// checks what must hold after every run: a picture or one of the defined
// messages, the hidden work image white again, a triangle count that
// matches the store, and the same run from the fast and the plain passes.
// The same fields are also drawn by the exact view at 24 x 24 pixels: it
// refuses what Start refuses while reading, checking and compiling, and
// otherwise draws the whole picture (a formula failing along a ray is no
// surface there, never a message).
// Grid points are kept small so one input takes milliseconds; every other
// field is used as fuzzed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/parse_integer.h"
#include "app/start_pipeline.h"
#include "base/messages.h"
#include "surface/grid_limits.h"

namespace {

using namespace isoshade;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Well-formed grid point counts above this are replaced by a small count, so
// the sampling and the cube pass stay within a few thousand cells.
constexpr std::int32_t kMaxFuzzedPoints = 12;

PanelFields SplitFields(std::string_view data) {
  PanelFields fields;
  for (int i = 0; i < kPanelFieldCount; ++i) {
    // Inputs written for the fields before the parameters leave these at "0".
    if (data.empty() && static_cast<PanelField>(i) >= PanelField::EditParamK) break;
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

std::unique_ptr<EngineContext> MadeContext() {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  return context;
}

bool HiddenImageWhite(const Bitmap24& hidden) {
  // One comparison of the whole block (rows and their padding are white
  // when clean), so the check costs little next to the run.
  static const std::vector<std::uint8_t> white(
      static_cast<std::size_t>(hidden.Stride()) * static_cast<std::size_t>(hidden.Height()), 255);
  return std::memcmp(hidden.Data(), white.data(), white.size()) == 0;
}

// Two contexts for the whole process, one per form of the passes, as the
// desktop program has one view window: their large blocks are made once.
// Each input starts from the view state the window has when it opens, so an
// input's outcome does not depend on the ones before it: grid cells outside
// a run's block are never read, the hidden image is white after every run
// (checked), and the visible image is cleared before anything is drawn on
// it (and was equal in both contexts after the input before).
EngineContext& FreshContext(PassForm form) {
  static const std::unique_ptr<EngineContext> contexts[2] = {MadeContext(), MadeContext()};
  EngineContext& context = *contexts[form == PassForm::Fast ? 0 : 1];
  context.View = ViewState();
  context.View.Surface = Rgb{10, 150, 255};
  context.Store.TriangleCount = 0;
  context.Grid.GridCountX = 0;
  context.Grid.GridCountY = 0;
  context.Grid.GridCountZ = 0;
  return context;
}

struct Run {
  StartResult Result;
  int ProgressCalls = 0;
};

Run StartRun(const PanelFields& fields, EngineContext& context, PassForm form) {
  Run run;
  auto progress = [&run](int done, int total) {
    Require(done >= 0 && done <= total);
    ++run.ProgressCalls;
    return true;
  };
  run.Result = RunStartPipeline(fields, PictureOptions(), context, progress, form);
  return run;
}

bool SameBytes(const Bitmap24& a, const Bitmap24& b) {
  const std::size_t size =
      static_cast<std::size_t>(a.Stride()) * static_cast<std::size_t>(a.Height());
  return a.Stride() == b.Stride() && a.Height() == b.Height() &&
         std::memcmp(a.Data(), b.Data(), size) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PanelFields fields =
      SplitFields(std::string_view(reinterpret_cast<const char*>(data), size));
  EngineContext& context = FreshContext(PassForm::Fast);
  const Run fast = StartRun(fields, context, PassForm::Fast);
  const StartResult& result = fast.Result;

  Require(HiddenImageWhite(context.Images.MemoryImage));
  Require(context.Settings.Formula == fields.EditRov);
  if (result.Message.empty()) {
    // A picture: the pass ran to its end over every stored triangle.
    Require(!result.Stopped);
    Require(result.TriangleCount == context.Store.TriangleCount);
    Require(fast.ProgressCalls == result.TriangleCount / 100 + 1);
  } else {
    Require(IsRunMessage(result.Message));
    Require(result.TriangleCount == 0);
    Require(fast.ProgressCalls == 0);
    if (result.HasField) {
      Require(result.Message == msg::kBadNumber || result.Message == msg::kFloatOverflow);
      Require(result.Field != PanelField::EditRov);
    }
  }

  // The plain passes, one point, cube and triangle at a time, must give the
  // very same run: message, triangles bit for bit, picture byte for byte.
  EngineContext& plainContext = FreshContext(PassForm::Reference);
  const Run plain = StartRun(fields, plainContext, PassForm::Reference);
  Require(plain.Result.Message == result.Message);
  Require(plain.Result.HasField == result.HasField);
  Require(!result.HasField || plain.Result.Field == result.Field);
  Require(plain.Result.TriangleCount == result.TriangleCount);
  Require(plain.ProgressCalls == fast.ProgressCalls);
  Require(HiddenImageWhite(plainContext.Images.MemoryImage));
  const int count = context.Store.TriangleCount;
  Require(plainContext.Store.TriangleCount == count);
  Require(count == 0 || std::memcmp(&context.Store.At(1), &plainContext.Store.At(1),
                                    static_cast<std::size_t>(count) * sizeof(Triangle)) == 0);
  Require(SameBytes(context.Images.Image, plainContext.Images.Image));

  // The exact view on a context of its own, kept small.
  static const std::unique_ptr<EngineContext> exactContext = MadeContext();
  EngineContext& exact = *exactContext;
  exact.View = ViewState();
  exact.View.Surface = Rgb{10, 150, 255};
  PictureOptions exactOptions;
  exactOptions.Exact = true;
  exactOptions.Width = 24;
  exactOptions.Height = 24;
  int exactFinalCalls = 0;
  auto exactProgress = [&exactFinalCalls](int done, int total) {
    Require(done >= 0 && done <= total);
    if (done == total) ++exactFinalCalls;
    return true;
  };
  const StartResult traced =
      RunStartPipeline(fields, exactOptions, exact, exactProgress, PassForm::Banded);
  Require(traced.Exact || !traced.Message.empty());  // not when refused before the rays
  if (traced.Message.empty()) {
    Require(traced.Traced.Finished && !traced.Stopped);
    Require(exactFinalCalls == 1);
    Require(traced.Traced.Hits >= 0 && traced.Traced.Hits <= 24 * 24);
    Require(traced.Traced.FailedRays == 0 || !traced.Traced.Failure.empty());
    // A message of the mesh view's comes from evaluating at a lattice point.
    Require(result.Message.empty() || !result.HasField);
  } else if (traced.Message == msg::kEyeInPicturePlane) {
    // The eye in the picture plane, where the exact view (unlike the mesh
    // view) draws nothing: refused with Center Dist named.
    Require(exact.View.CenterDist == 0.0);
    Require(traced.HasField && traced.Field == PanelField::EditD);
    Require(exactFinalCalls == 0);
  } else {
    // Start's refusal; a formula that is no whole expression ('sqrt(x)5y')
    // is named so before any ray, where the mesh view may first have met
    // another failure at its first lattice point.
    Require(traced.Message == result.Message || (traced.Message == msg::kEvalBadExpression &&
                                                 !result.Message.empty() && !result.HasField));
    Require(exactFinalCalls == 0);
  }
  return 0;
}
