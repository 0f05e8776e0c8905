// How a picture is drawn beyond the shading itself: depth-correct drawing,
// a second colour for the back of the surface, ambient light, the picture's
// size and smoothing. Everything off by default: a default PictureOptions
// draws the plain 500 x 500 picture byte for byte.
#pragma once

#include "base/clip_region.h"
#include "base/color_options.h"
#include "base/rgb.h"

namespace isoshade {

// Limits of the picture's size and smoothing. A side times the smoothing
// factor (the size actually drawn) stays within kMaxDrawnSide.
inline constexpr int kMinPictureSide = 16;
inline constexpr int kMaxPictureSide = 8000;
inline constexpr int kMaxSmooth = 4;
inline constexpr int kMaxDrawnSide = 16000;
inline constexpr int kDefaultPictureSide = 500;

// The back colour until the user picks one: an orange that stands apart
// from the default blue surface.
inline constexpr Rgb kDefaultBackColor{255, 160, 40};

// The sharpest highlight: beyond it the highlight is smaller than a pixel
// of any picture drawn.
inline constexpr double kMaxShininess = 10000.0;

struct PictureOptions {
  // Every pixel shows the nearest surface (a depth buffer), triangles are
  // clipped to the picture and at a near plane instead of being left out.
  bool Depth = false;
  // The side the gradient points to (where F grows) takes the surface
  // colour, the other side BackColor.
  bool TwoSided = false;
  Rgb BackColor = kDefaultBackColor;
  // Share (0..1, not per cent) of its colour a vertex keeps when it faces
  // away from the light; 0 is the plain shading.
  double Ambient = 0.0;
  int Width = kDefaultPictureSide;  // the picture, pixels
  int Height = kDefaultPictureSide;
  // Draw at Smooth x Smooth times the size and average each block (1..4).
  int Smooth = 1;
  // Draw each pixel by casting its ray and finding the first point where
  // F = 0 (DrawExactPicture) instead of drawing the lattice's triangles.
  // Every pixel then shows the nearest point of the surface, so Depth
  // changes nothing and takes no depth buffer; the other options apply.
  bool Exact = false;
  // What of the definition box is drawn (base/clip_region.h); the default
  // region clips nothing.
  ClipRegion Clip;
  // A highlight (Blinn-Phong) of this shininess added to the diffuse light,
  // white, from each light; 0 draws none.
  double Specular = 0.0;
  // A second light at its own angles (degrees, as the first), adding its
  // diffuse light (and highlight) to the first's.
  bool SecondLight = false;
  double AlfaLight2 = 0.0;
  double BetaLight2 = 0.0;
  // The definition box's twelve edges and the axes through the origin with
  // ticks, numbers and the letters x, y, z, drawn over the surface where
  // nearer than it and dashed where it hides them.
  bool Box = false;
  bool Axes = false;
  // Colour by a function, level lines, legend (off by default).
  ColorOptions Color;

  friend bool operator==(const PictureOptions&, const PictureOptions&) = default;
};

// True when the drawing itself needs the pass with options: depth,
// two-sided colour, ambient light, a highlight, a second light or a colour
// function. Size and smoothing alone only change where the plain pass draws.
inline bool NeedsOptionsPass(const PictureOptions& options) {
  return options.Depth || options.TwoSided || options.Ambient != 0.0 || options.Specular != 0.0 ||
         options.SecondLight || options.Color.Active();
}

// True when lines and numbers are drawn over the surface (DrawOverlay).
inline bool NeedsOverlay(const PictureOptions& options) { return options.Box || options.Axes; }

}  // namespace isoshade
