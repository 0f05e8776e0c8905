// In: a triangle in pixel coordinates with a nearness and a colour at each
// corner; the picture and its depth buffer. Out: every pixel whose centre
// the triangle covers and where it is at least as near as what is there
// takes the triangle's colour and nearness.
#pragma once

#include <cstdint>

#include "base/rgb.h"
#include "raster/bitmap24.h"
#include "raster/depth_buffer.h"

namespace isoshade {

// Corner positions are snapped to 1/256 of a pixel, so that whether a pixel
// centre lies inside is decided in exact integer arithmetic: the same
// answer whether the edge functions are stepped (the fill) or evaluated
// afresh at each pixel (the reference), and no gaps or doubts along an
// edge two triangles share.
inline constexpr int kSubpixelSteps = 256;

// A corner as the view hands it over: X and Y in pixels (the centre of pixel
// (c, r) is at X = c, Y = r), its nearness (larger is nearer, linear across
// the screen for a plane: the reciprocal of the distance along the view
// direction, scaled) and its colour channels 0..255 as reals.
struct ScreenVertex {
  double X = 0.0;
  double Y = 0.0;
  double Nearness = 0.0;
  double Red = 0.0;
  double Green = 0.0;
  double Blue = 0.0;
};

// A triangle ready to fill: snapped corners, counter-clockwise in the
// picture's coordinates (positive area), with the values to interpolate.
struct ScreenTriangle {
  std::int64_t X[3];
  std::int64_t Y[3];
  double Nearness[3];
  double Red[3];
  double Green[3];
  double Blue[3];
  double InverseArea;
};

// Snaps and orders the corners. False (nothing to fill) when a coordinate is
// not finite or beyond 2^22 pixels, or when the snapped triangle has no
// area: a pixel centre is never covered by a line alone.
bool SetUpScreenTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                         ScreenTriangle& triangle);

// The three edge functions at the centre of pixel (x, y): each is twice the
// area (in snapped units) of the sub-triangle opposite one corner, so the
// centre is covered when all three are >= 0 (edges included).
struct EdgeWeights {
  std::int64_t W0;
  std::int64_t W1;
  std::int64_t W2;
  bool Covers() const { return W0 >= 0 && W1 >= 0 && W2 >= 0; }
};
EdgeWeights EdgeWeightsAt(const ScreenTriangle& triangle, int x, int y);

// The value of one corner quantity at a point with the given weights,
// interpolated linearly across the screen.
inline double Interpolated(const double corner[3], const EdgeWeights& w, double inverseArea) {
  return (static_cast<double>(w.W0) * corner[0] + static_cast<double>(w.W1) * corner[1] +
          static_cast<double>(w.W2) * corner[2]) *
         inverseArea;
}

// The nearness kept in the depth buffer for a covered point.
inline float NearnessAt(const ScreenTriangle& triangle, const EdgeWeights& w) {
  return static_cast<float>(Interpolated(triangle.Nearness, w, triangle.InverseArea));
}

// A channel rounded to the nearest byte, halves up; out of range clamped.
inline std::uint8_t ChannelOf(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= 255.0) return 255;
  return static_cast<std::uint8_t>(value + 0.5);
}

// The colour at a covered point, each channel rounded to the nearest byte.
inline Rgb ColorAt(const ScreenTriangle& t, const EdgeWeights& w) {
  return Rgb{ChannelOf(Interpolated(t.Red, w, t.InverseArea)),
             ChannelOf(Interpolated(t.Green, w, t.InverseArea)),
             ChannelOf(Interpolated(t.Blue, w, t.InverseArea))};
}

// Fills the triangle with the depth test: a covered pixel is written when
// its nearness is at least the buffer's (so among equals the later triangle
// wins, as without a depth test). Only pixels inside both the picture and
// the buffer are touched. Exactly what DrawDepthReference-style brute force
// gives for the same triangles in the same order.
void FillTriangleDepth(Bitmap24& image, DepthBuffer& depth, const ScreenTriangle& triangle);

// The depth test and the nearness of FillTriangleDepth without a picture:
// the buffer keeps the nearest nearness of the covered pixels.
void FillTriangleNearness(DepthBuffer& depth, const ScreenTriangle& triangle);

}  // namespace isoshade
