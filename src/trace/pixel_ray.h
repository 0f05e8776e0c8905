// In: the view state as a run leaves it before the drawing (the eye, view
// normal and screen axes of SetViewFrame; the scales and offsets of
// SetWindowMapping) and a pixel of the picture drawn. Out: the eye ray of
// the central projection through the pixel's centre, in scene coordinates.
#pragma once

#include <optional>

#include "base/vector3d.h"
#include "base/view_state.h"
#include "raster/pixel_point.h"

namespace isoshade {

struct Ray {
  Vector3D Origin;     // the eye
  Vector3D Direction;  // of length 1, from the eye towards the picture plane
};

// The ray of the scene points the mesh view draws at the centre of `pixel`
// (the centre of pixel (c, r) lies at mapped coordinates (c, r), where MapX
// and MapY round to it): ProjectCentral, ToScreenPlane and the mapping take
// every point Origin + s * Direction with s > 0 there. The centre goes back
// through the mapping to picture coordinates (u, v), then to the point X of
// the picture plane with U.X = u, V.X = v and N.X = 0 (solved as the three
// equations they are, so axes orthogonal only up to rounding are inverted
// as they stand), and the ray runs from the eye through X. Nothing when a
// scale of the mapping is 0, the eye lies in the picture plane (no point
// has an image then), or a result is not finite.
std::optional<Ray> PixelRay(const ViewState& view, PixelPoint pixel);

}  // namespace isoshade
