// The depth buffer kept beside a picture: one float per pixel, the
// nearness of the surface drawn there (larger is nearer; 0 is nothing yet).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace isoshade {

struct DepthBuffer {
  int Width = 0;
  int Height = 0;
  std::vector<float> Values;  // row by row, Width per row

  float* Row(int y) { return Values.data() + static_cast<std::size_t>(y) * Width; }
  const float* Row(int y) const { return Values.data() + static_cast<std::size_t>(y) * Width; }
};

// Sizes the buffer to width x height; the memory is kept while the size
// stays the same (a repeated run allocates nothing). May throw
// std::bad_alloc; the caller turns that into a message.
inline void SetupDepthBuffer(DepthBuffer& depth, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (depth.Width == width && depth.Height == height && depth.Values.size() == count) return;
  depth.Values.clear();
  depth.Values.shrink_to_fit();
  depth.Values.resize(count, 0.0f);
  depth.Width = width;
  depth.Height = height;
}

// Nothing drawn yet anywhere.
inline void ClearDepthBuffer(DepthBuffer& depth) {
  std::fill(depth.Values.begin(), depth.Values.end(), 0.0f);
}

}  // namespace isoshade
