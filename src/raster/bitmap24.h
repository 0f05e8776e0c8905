// A 24-bit picture in one contiguous block: rows top to bottom, 3 bytes per
// pixel in column order stored blue, green, red. A new bitmap is white.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace isoshade {

// Largest width or height a bitmap takes; larger requests are clamped, so
// every row offset and every pixel coordinate difference fits in an int.
inline constexpr int kMaxBitmapSide = 16384;

class Bitmap24 {
 public:
  // An empty bitmap, 0 x 0 pixels.
  Bitmap24() = default;
  // A white bitmap of width x height pixels (each side clamped to
  // 0..kMaxBitmapSide).
  Bitmap24(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes from the start of one row to the start of the next: 3 * width
  // rounded up to a multiple of 4, so a toolkit image can wrap the memory
  // without copying (row padding bytes are white too).
  int Stride() const { return stride_; }

  std::uint8_t* Data() { return bytes_.data(); }
  const std::uint8_t* Data() const { return bytes_.data(); }

  // The first byte of row y, 0 <= y < Height(); pixel x is at 3 * x.
  std::uint8_t* Row(int y) { return bytes_.data() + RowOffset(y); }
  const std::uint8_t* Row(int y) const { return bytes_.data() + RowOffset(y); }

 private:
  std::size_t RowOffset(int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
  }

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace isoshade
