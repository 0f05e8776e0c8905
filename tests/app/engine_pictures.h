// A fresh engine context with the view window's picture, and a picture's
// bytes, for tests that compare pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/engine_context.h"
#include "raster/bitmap24.h"

namespace isoshade::testing {

inline std::unique_ptr<EngineContext> NewContext() {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  return context;
}

inline std::vector<std::uint8_t> Bytes(const Bitmap24& image) {
  return {image.Data(), image.Data() + static_cast<std::size_t>(image.Stride()) * image.Height()};
}

}  // namespace isoshade::testing
