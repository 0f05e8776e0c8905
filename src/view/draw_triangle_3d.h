// In: three scene points and a colour for each.
// Out: the triangle projected from the eye and filled into the visible image.
#pragma once

#include "base/rgb.h"
#include "base/vector3d.h"
#include "base/view_state.h"
#include "raster/view_images.h"
#include "view/drawn_counts.h"

namespace isoshade {

// Corner Pk keeps its colour Ck. A triangle is drawn whole or not
// at all: not when a corner lies at or behind the eye plane, not when a
// pixel coordinate does not fit 32 bits, and not when it reaches past the
// picture's edge. Returns which of these became of it.
TriangleFate DrawTriangle3D(const ViewState& view, ViewImages& images, const Vector3D& P1,
                            const Vector3D& P2, const Vector3D& P3, Rgb C1, Rgb C2, Rgb C3);

}  // namespace isoshade
