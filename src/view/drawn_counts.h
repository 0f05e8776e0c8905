// In: the pixel corners of a triangle and the picture's size. Out: what the
// drawing passes do with it (filled, or left out and why), and the counts of
// one pass. Each pass counts as it projects, so nobody projects twice.
#pragma once

#include <algorithm>

#include "raster/pixel_point.h"
#include "raster/view_images.h"
#include "surface/triangle_store.h"
#include "view/vertex_stages.h"

namespace isoshade {

// What became of the triangles of one pass.
struct DrawnCounts {
  int Drawn = 0;     // filled into the picture
  int AtEye = 0;     // left out: a corner at or behind the eye's plane, or with no pixel
  int PastEdge = 0;  // left out: reaching past the picture's edge
};

enum class TriangleFate { Drawn, AtEye, PastEdge };

// The width and height a whole triangle must fit in to be filled: the
// smaller of the two images', as FillTriangle and FillTriangleReference test.
inline int FillWidth(const ViewImages& images) {
  return std::min(images.Image.Width(), images.MemoryImage.Width());
}
inline int FillHeight(const ViewImages& images) {
  return std::min(images.Image.Height(), images.MemoryImage.Height());
}

// A triangle whose three corners have pixels: drawn when it lies wholly
// inside width x height, left out past the edge otherwise (the fills'
// containment test).
inline TriangleFate FateOfCorners(const PixelPoint (&q)[3], int width, int height) {
  const int minX = std::min({q[0].X, q[1].X, q[2].X});
  const int maxX = std::max({q[0].X, q[1].X, q[2].X});
  const int minY = std::min({q[0].Y, q[1].Y, q[2].Y});
  const int maxY = std::max({q[0].Y, q[1].Y, q[2].Y});
  if (minX < 0 || maxX >= width || minY < 0 || maxY >= height) return TriangleFate::PastEdge;
  return TriangleFate::Drawn;
}

// Where the three corners of a stored triangle land (q), and so its fate,
// as DrawShadedSurface and FillTriangle decide it.
inline TriangleFate FateOnPicture(const VertexStages& stages, const Triangle& triangle, int width,
                                  int height, PixelPoint (&q)[3]) {
  for (int m = 0; m < 3; ++m) {
    if (!stages.ToPixel(triangle.Vertex[m], q[m])) return TriangleFate::AtEye;
  }
  return FateOfCorners(q, width, height);
}

inline void Count(DrawnCounts& counts, TriangleFate fate) {
  switch (fate) {
    case TriangleFate::Drawn:
      ++counts.Drawn;
      break;
    case TriangleFate::AtEye:
      ++counts.AtEye;
      break;
    case TriangleFate::PastEdge:
      ++counts.PastEdge;
      break;
  }
}

}  // namespace isoshade
