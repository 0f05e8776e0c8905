// The per-vertex stages of the pass with picture options, with what stays
// fixed during a pass set up once: grid to scene, the vertex colour with
// two-sided colour and ambient light, the plain pass's pixel of a vertex, and the
// clipping of a triangle at the near plane and around the picture into
// triangles for the depth fill. Shared by DrawShadedSurfaceWithOptions and
// its reference, so both see the same triangles.
#pragma once

#include "base/picture_options.h"
#include "base/render_settings.h"
#include "base/rgb.h"
#include "base/vector3d.h"
#include "base/view_state.h"
#include "raster/fill_triangle_depth.h"
#include "raster/pixel_point.h"
#include "view/light_terms.h"
#include "view/vertex_stages.h"

namespace isoshade {

// The near plane lies at this share of the eye's distance from the picture
// plane, in front of the eye: anything nearer is cut away. So an eye inside
// the surface sees the inside, and nearness stays at most 1 / kNearShare.
inline constexpr double kNearShare = 1e-3;

// A triangle cut at the near plane has at most four corners, and each of
// the four sides of the picture adds at most one more: a fan of at most six.
inline constexpr int kMaxClippedTriangles = 6;

class OptionStages {
 public:
  // width and height: the picture drawn into (its mapping is in the view).
  OptionStages(const RenderSettings& settings, const ViewState& view, const PictureOptions& options,
               int width, int height);

  // (StepX*x + DefX1, ...), as GridToScene.
  Vector3D ToScene(const Vector3D& grid) const;

  // The colour of a vertex at scene point `at` with normal `normal`: the
  // surface colour, or with TwoSided the back colour when the normal points
  // away from the eye; times the brightness |cos(normal, light)| raised by
  // the ambient share a to a + (1 - a) * |cos|, truncated as ShadeVertex
  // does; then the second light and the highlight (LightTerms). With all
  // options off this is ShadeVertex exactly.
  Rgb VertexColor(Rgb surface, const Vector3D& normal, const Vector3D& at) const;

  // The plain pass's pixel of a scene point (ProjectCentral, ToScreenPlane, MapX,
  // MapY); false when it has none.
  bool ToPixel(const Vector3D& at, PixelPoint& pixel) const;

  // The nearness of a scene point as ClipToScreen gives it (the depth
  // buffer's scale): the projection's scale factor t.
  double NearnessOf(const Vector3D& at) const {
    return stages_.Numerator() / stages_.Denominator(at);
  }

  // The part of triangle (at[0], at[1], at[2]) in front of the near plane
  // and within the picture (with a pixel to spare), as up to
  // kMaxClippedTriangles triangles for the depth fill; returns how many.
  // Nearness is the projection's scale factor t (1 at the picture plane,
  // larger nearer the eye), which is linear across the screen.
  int ClipToScreen(const Vector3D at[3], const Rgb colors[3],
                   ScreenTriangle out[kMaxClippedTriangles]) const;

 private:
  VertexStages stages_;
  bool twoSided_;
  Rgb back_;
  double ambient_;
  LightTerms lights_;
  double width_, height_;
};

}  // namespace isoshade
