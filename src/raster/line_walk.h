// The pixels of a line: clip test, end-point order and integer stepping
// shared by MarkLine and ShadeLine, so both set exactly the same pixels.
#pragma once

#include "raster/bitmap24.h"
#include "raster/pixel_point.h"

namespace isoshade::line_walk {

inline bool Inside(const Bitmap24& bitmap, PixelPoint p) {
  return p.X >= 0 && p.X < bitmap.Width() && p.Y >= 0 && p.Y < bitmap.Height();
}

// The number of steps after the first pixel: the larger of |dx| and |dy|.
// Both ends must already lie inside a bitmap, so no difference overflows.
inline int StepCount(PixelPoint from, PixelPoint to) {
  const int dx = to.X - from.X;
  const int dy = to.Y - from.Y;
  const int adx = dx < 0 ? -dx : dx;
  const int ady = dy < 0 ? -dy : dy;
  return ady < adx ? adx : ady;
}

// Calls plot(x, y) for every pixel of the line from `from` to `to`, starting
// with `from` and ending with `to`, one step apart. The caller has checked
// that both ends lie inside its bitmap and ordered them so from.X <= to.X.
// Along the major axis step k puts the minor coordinate at the nearest
// integer to its exact position; an exact half stays toward `from`.
template <typename Plot>
void Walk(PixelPoint from, PixelPoint to, Plot&& plot) {
  int x = from.X;
  int y = from.Y;
  const int dx = to.X - from.X;  // 0 or more
  const int dy = to.Y - from.Y;
  plot(x, y);
  if (dx == 0 && dy == 0) return;

  if (dx == 0) {  // vertical, in either direction
    const int yStep = dy > 0 ? 1 : -1;
    while (y != to.Y) {
      y += yStep;
      plot(x, y);
    }
    return;
  }
  if (dy == 0) {  // horizontal, left to right
    while (x != to.X) {
      ++x;
      plot(x, y);
    }
    return;
  }

  const int yStep = dy > 0 ? 1 : -1;
  const int ady = dy > 0 ? dy : -dy;
  if (ady == dx) {  // diagonal
    for (int k = 1; k <= dx; ++k) {
      ++x;
      y += yStep;
      plot(x, y);
    }
    return;
  }

  // Steep or shallow: integer error term, the minor step taken only when the
  // exact position is past the half.
  if (ady > dx) {
    const int a = ady;
    const int b = dx;
    int e = 2 * b - a;
    for (int k = 1; k <= a; ++k) {
      y += yStep;
      if (e > 0) {
        ++x;
        e += 2 * (b - a);
      } else {
        e += 2 * b;
      }
      plot(x, y);
    }
  } else {
    const int a = dx;
    const int b = ady;
    int e = 2 * b - a;
    for (int k = 1; k <= a; ++k) {
      ++x;
      if (e > 0) {
        y += yStep;
        e += 2 * (b - a);
      } else {
        e += 2 * b;
      }
      plot(x, y);
    }
  }
}

// Writes pixels of one bitmap, fetching a row's start again only when the
// row changes.
class RowCursor {
 public:
  explicit RowCursor(Bitmap24& bitmap) : bitmap_(bitmap) {}

  std::uint8_t* Pixel(int x, int y) {
    if (y != y_ || row_ == nullptr) {
      y_ = y;
      row_ = bitmap_.Row(y);
    }
    return row_ + 3 * x;
  }

 private:
  Bitmap24& bitmap_;
  std::uint8_t* row_ = nullptr;
  int y_ = 0;
};

}  // namespace isoshade::line_walk
