#include "view/draw_overlay.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "raster/tiny_font.h"
#include "view/option_stages.h"
#include "view/vertex_stages.h"

namespace isoshade {

namespace {

// A line point at least this share nearer than the surface there counts
// as hidden: the box's edges lie on the surface where it is cut by the box,
// and rounding must not dash them.
constexpr double kHiddenShare = 1e-3;
constexpr int kDashPixels = 4;  // on and off, times the line width
constexpr int kTickPixels = 3;  // each side of the axis, times the line width

struct ScreenPoint {
  double X = 0.0;
  double Y = 0.0;
  double Nearness = 0.0;
};

class OverlayPainter {
 public:
  OverlayPainter(const RenderSettings& settings, const ViewState& view, Bitmap24& image,
                 const DepthBuffer& nearness, int width)
      : stages_(settings, view), image_(image), nearness_(nearness), width_(width) {}

  // The screen point of a scene point in front of the near plane.
  bool Project(const Vector3D& p, ScreenPoint& out) const {
    const double numerator = stages_.Numerator();
    const double denominator = stages_.Denominator(p);
    if (numerator == 0.0 || !std::isfinite(numerator) || denominator == 0.0) return false;
    const double t = numerator / denominator;
    if (!(t > 0.0) || !std::isfinite(t)) return false;
    if (!stages_.ToPicture(p, t, out.X, out.Y)) return false;
    out.Nearness = t;
    return std::isfinite(out.X) && std::isfinite(out.Y);
  }

  // The scene segment a-b cut at the near plane, then drawn.
  void Segment(Vector3D a, Vector3D b, Rgb color) {
    const double numerator = stages_.Numerator();
    if (numerator == 0.0 || !std::isfinite(numerator)) return;
    const double wa = stages_.Denominator(a) / numerator;
    const double wb = stages_.Denominator(b) / numerator;
    if (!std::isfinite(wa) || !std::isfinite(wb)) return;
    if (wa < kNearShare && wb < kNearShare) return;
    if (wa < kNearShare || wb < kNearShare) {
      const double s = (kNearShare - wa) / (wb - wa);
      const Vector3D cut{a.X + (b.X - a.X) * s, a.Y + (b.Y - a.Y) * s, a.Z + (b.Z - a.Z) * s};
      (wa < kNearShare ? a : b) = cut;
    }
    ScreenPoint pa;
    ScreenPoint pb;
    if (Project(a, pa) && Project(b, pb)) Line(pa, pb, color);
  }

  // The screen segment a-b, cut to the picture with a pixel to spare, one
  // point per pixel along its longer side.
  void Line(ScreenPoint a, ScreenPoint b, Rgb color) {
    double from = 0.0;
    double to = 1.0;
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    // Liang-Barsky: each side of the picture bounds the part kept.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X + 1.0, image_.Width() - a.X, a.Y + 1.0, image_.Height() - a.Y};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0.0) {
        if (q[i] < 0.0) return;
        continue;
      }
      const double r = q[i] / p[i];
      if (p[i] < 0.0) from = std::max(from, r);
      if (p[i] > 0.0) to = std::min(to, r);
    }
    if (!(from <= to)) return;
    const double length = std::max(std::fabs(dx), std::fabs(dy)) * (to - from);
    const int steps = static_cast<int>(std::ceil(length));
    const int dash = kDashPixels * width_;
    for (int i = 0; i <= steps; ++i) {
      const double s = from + (to - from) * (steps > 0 ? static_cast<double>(i) / steps : 0.0);
      const ScreenPoint at{a.X + dx * s, a.Y + dy * s, a.Nearness + (b.Nearness - a.Nearness) * s};
      const int x = static_cast<int>(std::floor(at.X + 0.5));
      const int y = static_cast<int>(std::floor(at.Y + 0.5));
      if (Hidden(x, y, at.Nearness) && (i / dash) % 2 == 1) continue;
      Dot(x, y, color);
    }
  }

  // Whether the surface lies nearer at pixel (x, y) than `nearness`.
  bool Hidden(int x, int y, double nearness) const {
    if (x < 0 || y < 0 || x >= nearness_.Width || y >= nearness_.Height) return false;
    const double surface = nearness_.Row(y)[x];
    return nearness < surface * (1.0 - kHiddenShare);
  }

  void Text(double centreX, double centreY, const std::string& text, Rgb color) {
    const int scale = width_;
    const int left = static_cast<int>(std::floor(centreX - TextWidth(text, scale) / 2.0 + 0.5));
    const int top = static_cast<int>(std::floor(centreY - kGlyphHeight * scale / 2.0 + 0.5));
    DrawText(image_, left, top, text, scale, color);
  }

  int LineWidth() const { return width_; }

 private:
  // A square of the line's width about pixel (x, y).
  void Dot(int x, int y, Rgb color) {
    const int x0 = x - (width_ - 1) / 2;
    const int y0 = y - (width_ - 1) / 2;
    for (int py = std::max(0, y0); py < std::min(image_.Height(), y0 + width_); ++py) {
      std::uint8_t* row = image_.Row(py);
      for (int px = std::max(0, x0); px < std::min(image_.Width(), x0 + width_); ++px) {
        row[3 * px] = color.Blue;
        row[3 * px + 1] = color.Green;
        row[3 * px + 2] = color.Red;
      }
    }
  }

  VertexStages stages_;
  Bitmap24& image_;
  const DepthBuffer& nearness_;
  int width_;
};

void DrawBox(const RenderSettings& s, OverlayPainter& painter) {
  const double xs[2] = {s.DefX1, s.DefX2};
  const double ys[2] = {s.DefY1, s.DefY2};
  const double zs[2] = {s.DefZ1, s.DefZ2};
  // Corner c has x from bit 0, y from bit 1, z from bit 2; an edge joins
  // two corners one bit apart.
  for (int c = 0; c < 8; ++c) {
    const Vector3D from{xs[c & 1], ys[(c >> 1) & 1], zs[(c >> 2) & 1]};
    for (int bit = 1; bit < 8; bit <<= 1) {
      if ((c & bit) != 0) continue;
      const int d = c | bit;
      painter.Segment(from, Vector3D{xs[d & 1], ys[(d >> 1) & 1], zs[(d >> 2) & 1]}, kBoxColor);
    }
  }
}

Vector3D OnAxis(int axis, double value) {
  return Vector3D{axis == 0 ? value : 0.0, axis == 1 ? value : 0.0, axis == 2 ? value : 0.0};
}

// Axis `axis` from the box's low end to its high end along it (taking in
// the origin), its ticks and, when they fit, numbers and its letter.
void DrawAxis(int axis, double low, double high, bool numbers, OverlayPainter& painter) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (!(high > low)) return;
  painter.Segment(OnAxis(axis, low), OnAxis(axis, high), kAxisColor);
  const int width = painter.LineWidth();
  const double step = NiceStep(high - low, kTicksPerAxis);
  constexpr int kMaxTicks = 4 * kTicksPerAxis;  // NiceStep gives at most 2.5 times the ticks asked
  if (step > 0.0) {
    const double first = std::ceil(low / step);
    const double last = std::floor(high / step);
    for (double k = first; k <= last && k - first <= kMaxTicks; k += 1.0) {
      if (k == 0.0) continue;
      const double value = k * step;
      ScreenPoint at;
      ScreenPoint ahead;
      if (!painter.Project(OnAxis(axis, value), at) ||
          !painter.Project(OnAxis(axis, value + 0.5 * step), ahead)) {
        continue;
      }
      // Across the axis on the screen, turned down (or right).
      double ux = -(ahead.Y - at.Y);
      double uy = ahead.X - at.X;
      const double length = std::hypot(ux, uy);
      if (!(length > 1e-9)) continue;
      ux /= length;
      uy /= length;
      if (uy < 0.0 || (uy == 0.0 && ux < 0.0)) {
        ux = -ux;
        uy = -uy;
      }
      const double reach = kTickPixels * width;
      painter.Line(ScreenPoint{at.X - ux * reach, at.Y - uy * reach, at.Nearness},
                   ScreenPoint{at.X + ux * reach, at.Y + uy * reach, at.Nearness}, kAxisColor);
      const int x = static_cast<int>(std::floor(at.X + 0.5));
      const int y = static_cast<int>(std::floor(at.Y + 0.5));
      if (!numbers || painter.Hidden(x, y, at.Nearness)) continue;
      const double away = reach + (kGlyphHeight + 2) * width;
      painter.Text(at.X + ux * away, at.Y + uy * away, TickText(value, step), kAxisColor);
    }
  }
  if (!numbers) return;
  ScreenPoint end;
  ScreenPoint beyond;
  if (!painter.Project(OnAxis(axis, high), end) ||
      !painter.Project(OnAxis(axis, high + 0.1 * (high - low)), beyond)) {
    return;
  }
  // The letter stands beyond the end, at least a glyph's height from it.
  double dx = beyond.X - end.X;
  double dy = beyond.Y - end.Y;
  const double length = std::hypot(dx, dy);
  const double gap = (kGlyphHeight + 3) * width;
  if (length < gap) {
    if (length > 1e-9) {
      dx *= gap / length;
      dy *= gap / length;
    } else {
      dx = gap;  // seen end on: beside the end
      dy = 0.0;
    }
  }
  const char letter[2] = {static_cast<char>('x' + axis), '\0'};
  painter.Text(end.X + dx, end.Y + dy, letter, kAxisColor);
}

}  // namespace

bool AxisNumbersFit(const PictureOptions& options) {
  return std::min(options.Width, options.Height) >= kMinSideForNumbers;
}

double NiceStep(double length, int ticks) {
  if (!(length > 0.0) || !std::isfinite(length) || ticks < 1) return 0.0;
  const double raw = length / ticks;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  if (!(power > 0.0) || !std::isfinite(power)) return 0.0;
  for (;;) {
    for (const double m : {1.0, 2.0, 5.0}) {
      if (m * power >= raw * (1.0 - 1e-9)) return m * power;
    }
    power *= 10.0;
  }
}

std::string TickText(double value, double step) {
  if (std::fabs(value) < step * 1e-9) value = 0.0;  // no "-0" from k * step rounding
  const double digits = -std::floor(std::log10(step) + 1e-9);
  if (step >= 1e5 || step < 1e-4) return GeneralText(value, 6);
  return FixedText(value, digits > 0.0 ? static_cast<int>(digits) : 0);
}

void DrawOverlay(const RenderSettings& settings, const ViewState& view,
                 const PictureOptions& options, Bitmap24& image, const DepthBuffer& nearness) {
  if (!NeedsOverlay(options)) return;
  OverlayPainter painter(settings, view, image, nearness, std::max(1, options.Smooth));
  if (options.Box) DrawBox(settings, painter);
  if (options.Axes) {
    const bool numbers = AxisNumbersFit(options);
    DrawAxis(0, settings.DefX1, settings.DefX2, numbers, painter);
    DrawAxis(1, settings.DefY1, settings.DefY2, numbers, painter);
    DrawAxis(2, settings.DefZ1, settings.DefZ2, numbers, painter);
  }
}

}  // namespace isoshade
