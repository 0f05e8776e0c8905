// What must hold after every run of the Start command, whatever its input.
// In: a run's result and the engine context. Out: a gtest assertion result.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "app/engine_context.h"
#include "app/start_pipeline.h"
#include "base/messages.h"

namespace isoshade::test {

// The hidden work image is white between fills; a mark left behind would
// bound the spans of every later triangle.
inline bool HiddenImageWhite(const ViewImages& images) {
  const Bitmap24& hidden = images.MemoryImage;
  for (int y = 0; y < hidden.Height(); ++y) {
    const std::uint8_t* row = hidden.Row(y);
    for (int i = 0; i < 3 * hidden.Width(); ++i) {
      if (row[i] != 255) return false;
    }
  }
  return true;
}

// A run ended either with a finished picture (no message, the pass over
// every stored triangle completed) or with a defined message and nothing
// drawn; a field is named only for the reading messages. Either way the
// hidden image is white again.
inline testing::AssertionResult EndedCleanly(const StartResult& result,
                                             const EngineContext& context) {
  if (!HiddenImageWhite(context.Images)) {
    return testing::AssertionFailure() << "the hidden image is not white";
  }
  if (result.Message.empty()) {
    if (result.Stopped) return testing::AssertionFailure() << "the drawing stopped";
    if (result.TriangleCount != context.Store.TriangleCount) {
      return testing::AssertionFailure() << "drew " << result.TriangleCount << " of "
                                         << context.Store.TriangleCount << " triangles";
    }
    return testing::AssertionSuccess();
  }
  if (!IsRunMessage(result.Message)) {
    return testing::AssertionFailure() << "undefined message '" << result.Message << "'";
  }
  if (result.TriangleCount != 0) {
    return testing::AssertionFailure()
           << "a message after " << result.TriangleCount << " triangles";
  }
  if (result.HasField && result.Message != msg::kBadNumber &&
      result.Message != msg::kFloatOverflow) {
    return testing::AssertionFailure() << "field named for '" << result.Message << "'";
  }
  return testing::AssertionSuccess();
}

}  // namespace isoshade::test
