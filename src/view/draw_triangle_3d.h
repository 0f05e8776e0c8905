// In: three scene points and a colour (red, green, blue) for each.
// Out: the triangle projected from the eye and filled into the visible image.
#pragma once

#include <cstdint>

#include "base/view_state.h"
#include "raster/view_images.h"
#include "base/vector3d.h"

namespace isoshade {

// Corner k keeps its colour (Rk, Gk, Bk). A triangle is drawn whole or not
// at all: not when a corner lies at or behind the eye plane, not when a
// pixel coordinate does not fit 32 bits, and not when it reaches past the
// picture's edge.
void DrawTriangle3D(const ViewState& view, ViewImages& images, const Vector3D& P1,
                    const Vector3D& P2, const Vector3D& P3, std::uint8_t R1, std::uint8_t G1,
                    std::uint8_t B1, std::uint8_t R2, std::uint8_t G2, std::uint8_t B2,
                    std::uint8_t R3, std::uint8_t G3, std::uint8_t B3);

}  // namespace isoshade
