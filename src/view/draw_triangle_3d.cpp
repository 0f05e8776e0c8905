#include "view/draw_triangle_3d.h"

#include <optional>

#include "raster/fill_triangle_reference.h"
#include "raster/pixel_point.h"
#include "view/project_central.h"
#include "view/to_screen_plane.h"
#include "view/window_mapping.h"

namespace isoshade {

namespace {

// Projection, picture coordinates and pixel mapping of one corner; nothing
// when any stage has no answer for it.
std::optional<PixelPoint> ToPixel(const ViewState& view, const Vector3D& p) {
  const std::optional<Vector3D> projected = ProjectCentral(view, p);
  if (!projected) return std::nullopt;
  const ScreenPoint screen = ToScreenPlane(view, *projected);
  const std::optional<std::int32_t> column = MapX(view, screen.U);
  const std::optional<std::int32_t> row = MapY(view, screen.V);
  if (!column || !row) return std::nullopt;
  return PixelPoint{*column, *row};
}

}  // namespace

TriangleFate DrawTriangle3D(const ViewState& view, ViewImages& images, const Vector3D& P1,
                            const Vector3D& P2, const Vector3D& P3, Rgb C1, Rgb C2, Rgb C3) {
  const std::optional<PixelPoint> Q1 = ToPixel(view, P1);
  const std::optional<PixelPoint> Q2 = ToPixel(view, P2);
  const std::optional<PixelPoint> Q3 = ToPixel(view, P3);
  // Like a triangle past the picture's edge, one that cannot be placed on
  // the picture is left out whole, and the pass goes on.
  if (!Q1 || !Q2 || !Q3) return TriangleFate::AtEye;
  FillTriangleReference(images, *Q1, *Q2, *Q3, C1, C2, C3);
  const PixelPoint corners[3] = {*Q1, *Q2, *Q3};
  return FateOfCorners(corners, FillWidth(images), FillHeight(images));
}

}  // namespace isoshade
