#include "raster/fill_triangle.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "raster/color_ramp.h"
#include "raster/fill_triangle_reference.h"
#include "raster/line_walk.h"

namespace isoshade {

namespace {

// Rows of one triangle kept on the stack; the picture is 500 rows high.
constexpr int kMaxSpanRows = kFillTriangleMaxRows;

// A colour packed into one integer in the pixels' byte order (blue in the
// low byte), so that keeping it or not is a selection rather than a branch.
inline std::uint32_t Pack(Rgb c) {
  return static_cast<std::uint32_t>(c.Blue) | static_cast<std::uint32_t>(c.Green) << 8 |
         static_cast<std::uint32_t>(c.Red) << 16;
}

// The first and last edge pixel of one row and the colour the edges leave
// there (the edge drawn last wins where two meet).
struct RowEnds {
  int Left;
  int Right;
  std::uint32_t LeftColor;
  std::uint32_t RightColor;
};

// The pixels of the line from `from` to `to` (from.X <= to.X), the same as
// line_walk::Walk visits in the same order. All its cases are one integer
// rule here: along the major axis one pixel per step, along the minor one
// a step whenever the error term is above zero (never for an axis-parallel
// line, always for a diagonal), taken without a branch: which way the
// minor coordinate goes is not predictable from pixel to pixel.
template <typename Plot>
inline void WalkPixels(PixelPoint from, PixelPoint to, Plot&& plot) {
  const int dx = to.X - from.X;
  const int dy = to.Y - from.Y;
  const int ady = dy < 0 ? -dy : dy;
  const int yStep = dy < 0 ? -1 : 1;
  const bool steep = ady > dx;
  const int a = steep ? ady : dx;  // steps along the major axis
  const int b = steep ? dx : ady;
  const int majorX = steep ? 0 : 1;
  const int majorY = steep ? yStep : 0;
  const int minorX = steep ? 1 : 0;
  const int minorY = steep ? 0 : yStep;
  int x = from.X;
  int y = from.Y;
  int e = 2 * b - a;
  plot(x, y);
  for (int k = 1; k <= a; ++k) {
    const int step = -static_cast<int>(e > 0);  // all ones, or zero
    x += majorX + (minorX & step);
    y += majorY + (minorY & step);
    e += 2 * b - ((2 * a) & step);
    plot(x, y);
  }
}

class SpanRows {
 public:
  SpanRows(int minY, int maxY) : minY_(minY) {
    for (int i = 0; i <= maxY - minY; ++i) {
      rows_[i].Left = INT_MAX;
      rows_[i].Right = INT_MIN;
    }
  }

  void Record(int x, int y, std::uint32_t color) {
    RowEnds& row = rows_[y - minY_];
    const bool left = x <= row.Left;
    const bool right = x >= row.Right;
    row.Left = left ? x : row.Left;
    row.LeftColor = left ? color : row.LeftColor;
    row.Right = right ? x : row.Right;
    row.RightColor = right ? color : row.RightColor;
  }

  const RowEnds& Row(int y) const { return rows_[y - minY_]; }

  // The pixels and colours ShadeLine would give the edge P1 -> P2.
  void WalkEdge(PixelPoint P1, PixelPoint P2, Rgb c1, Rgb c2) {
    if (P2.X < P1.X) {
      std::swap(P1, P2);
      std::swap(c1, c2);
    }
    const int steps = line_walk::StepCount(P1, P2);
    const std::uint32_t first = Pack(c1);
    if (steps == 0) {
      Record(P1.X, P1.Y, first);
      return;
    }
    ColorRamp color(first, Pack(c2), steps);
    bool start = true;
    WalkPixels(P1, P2, [&](int x, int y) {
      // The start takes the first colour exactly.
      Record(x, y, start ? first : color.Next());
      start = false;
    });
  }

 private:
  int minY_;
  RowEnds rows_[kMaxSpanRows];
};

// Writes a packed colour's three bytes.
inline void Store3(std::uint8_t* pixel, std::uint32_t color) {
  pixel[0] = static_cast<std::uint8_t>(color);
  pixel[1] = static_cast<std::uint8_t>(color >> 8);
  pixel[2] = static_cast<std::uint8_t>(color >> 16);
}

// Writes a packed colour as four bytes where the fourth belongs to the next
// pixel, which the caller writes afterwards: one store instead of three.
inline void Store4(std::uint8_t* pixel, std::uint32_t color) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(pixel, &color, sizeof color);
  } else {
    Store3(pixel, color);
  }
}

// ShadeLine from (left, y) to (right, y), left <= right.
void ShadeSpan(std::uint8_t* row, int left, int right, std::uint32_t from, std::uint32_t to) {
  std::uint8_t* pixel = row + 3 * left;
  const int steps = right - left;
  if (steps == 0) {
    Store3(pixel, from);
    return;
  }
  ColorRamp color(from, to, steps);
  Store4(pixel, from);
  for (int k = 1; k < steps; ++k) {
    pixel += 3;
    Store4(pixel, color.Next());
  }
  Store3(pixel + 3, color.Next());  // the last pixel: nothing after it is touched
}

// The rows a triangle spans, and whether it lies wholly inside both images:
// FillTriangleReference's containment test, whole or not at all.
struct TriangleRows {
  int MinY;
  int MaxY;
  bool Inside;
};

TriangleRows RowsInsideImages(const ViewImages& images, PixelPoint P1, PixelPoint P2,
                              PixelPoint P3) {
  const int minX = std::min({P1.X, P2.X, P3.X});
  const int maxX = std::max({P1.X, P2.X, P3.X});
  const int minY = std::min({P1.Y, P2.Y, P3.Y});
  const int maxY = std::max({P1.Y, P2.Y, P3.Y});
  const Bitmap24& hidden = images.MemoryImage;
  const Bitmap24& visible = images.Image;
  const bool inside = minX >= 0 && maxX < hidden.Width() && minY >= 0 && maxY < hidden.Height() &&
                      maxX < visible.Width() && maxY < visible.Height();
  return {minY, maxY, inside};
}

// Shades rows top to bottom of a triangle spanning rows minY to maxY. The
// whole edges are walked even for a part of the rows (a row's end colours
// depend on every step of the colour ramp before it), in
// FillTriangleReference's drawing order, so that where two share a pixel
// the later one's colour is the one recorded.
void ShadeTriangleRows(Bitmap24& visible, PixelPoint P1, PixelPoint P2, PixelPoint P3, Rgb C1,
                       Rgb C2, Rgb C3, int minY, int maxY, int top, int bottom) {
  SpanRows rows(minY, maxY);
  rows.WalkEdge(P1, P2, C1, C2);
  rows.WalkEdge(P2, P3, C2, C3);
  rows.WalkEdge(P1, P3, C1, C3);

  for (int y = top; y <= bottom; ++y) {
    const RowEnds& ends = rows.Row(y);
    if (ends.Left > ends.Right) continue;  // no edge pixel in this row
    ShadeSpan(visible.Row(y), ends.Left, ends.Right, ends.LeftColor, ends.RightColor);
  }
}

}  // namespace

void FillTriangle(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3, Rgb C1, Rgb C2,
                  Rgb C3) {
  const TriangleRows span = RowsInsideImages(images, P1, P2, P3);
  if (!span.Inside) return;
  if (span.MaxY - span.MinY >= kMaxSpanRows) {
    FillTriangleReference(images, P1, P2, P3, C1, C2, C3);
    return;
  }
  ShadeTriangleRows(images.Image, P1, P2, P3, C1, C2, C3, span.MinY, span.MaxY, span.MinY,
                    span.MaxY);
}

void FillTriangleRows(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3, Rgb C1,
                      Rgb C2, Rgb C3, int firstRow, int endRow) {
  const TriangleRows span = RowsInsideImages(images, P1, P2, P3);
  if (!span.Inside || span.MaxY - span.MinY >= kMaxSpanRows) return;
  const int top = std::max(span.MinY, firstRow);
  const int bottom = std::min(span.MaxY, endRow - 1);
  if (top > bottom) return;  // nothing of it in the band
  ShadeTriangleRows(images.Image, P1, P2, P3, C1, C2, C3, span.MinY, span.MaxY, top, bottom);
}

}  // namespace isoshade
