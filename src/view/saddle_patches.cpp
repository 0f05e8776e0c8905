#include "view/saddle_patches.h"

#include "surface/cube_corner.h"
#include "surface/edge_vertex.h"

namespace isoshade {

namespace {

// Four lattice points in order round a face: the lowest, one step along u,
// a step along u and w, a step along w.
struct Face {
  int Corner[4][3];  // (i, j, k) of each corner
};

Face FaceAt(int i, int j, int k, int u, int w) {
  Face face;
  for (int m = 0; m < 4; ++m) {
    face.Corner[m][0] = i;
    face.Corner[m][1] = j;
    face.Corner[m][2] = k;
    if (m == 1 || m == 2) ++face.Corner[m][u];
    if (m == 2 || m == 3) ++face.Corner[m][w];
  }
  return face;
}

Face Shifted(Face face, int axis) {
  for (auto& corner : face.Corner) ++corner[axis];
  return face;
}

double ValueAt(const ValueGrid& grid, const int (&p)[3]) { return grid.At(p[2], p[0], p[1]); }

// Corners 0 and 2 on one side of zero, 1 and 3 on the other, each classified
// as the cube pass classifies it (above zero or not).
bool IsSaddle(const ValueGrid& grid, const Face& face) {
  const bool above0 = ValueAt(grid, face.Corner[0]) > 0.0;
  return (ValueAt(grid, face.Corner[1]) > 0.0) != above0 &&
         (ValueAt(grid, face.Corner[2]) > 0.0) == above0 &&
         (ValueAt(grid, face.Corner[3]) > 0.0) != above0;
}

// The crossing on each side of a face, as EdgeVertex places it: 0 on the
// side from corner 0 to 1, 1 from 1 to 2, 2 from 3 to 2, 3 from 0 to 3.
// Each side runs from its lower lattice point to its higher one, as the
// cube pass mostly walks it, so the crossings land where stored corners do.
struct Crossings {
  Vector3D At[4];
  Vector3D Normal[4];
};

Crossings CrossingsOf(const ValueGrid& grid, const Face& face) {
  CubeCorner c[4];
  for (int m = 0; m < 4; ++m) {
    c[m].X = face.Corner[m][0];
    c[m].Y = face.Corner[m][1];
    c[m].Z = face.Corner[m][2];
    c[m].F = ValueAt(grid, face.Corner[m]);
  }
  Crossings x;
  EdgeVertex(c[0], c[1], x.At[0], x.Normal[0], grid);
  EdgeVertex(c[1], c[2], x.At[1], x.Normal[1], grid);
  EdgeVertex(c[3], c[2], x.At[2], x.Normal[2], grid);
  EdgeVertex(c[0], c[3], x.At[3], x.Normal[3], grid);
  return x;
}

// Quadrilateral (a, b, c, d) as the triangles (a, b, c) and (a, c, d).
void AddQuad(const Vector3D* const (&at)[4], const Vector3D* const (&normal)[4],
             std::vector<Triangle>& patches) {
  for (int n = 1; n <= 2; ++n) {
    Triangle t;
    const int corner[3] = {0, n, n + 1};
    for (int m = 0; m < 3; ++m) {
      t.Vertex[m] = *at[corner[m]];
      t.Normal[m] = *normal[corner[m]];
    }
    patches.push_back(t);
  }
}

// A saddle face whose lowest corner is (i, j, k), spanned by axes u and w
// (the third, `axis`, is constant on it): its quadrilateral when it lies
// inside the outer planes, and the crossing through the cube above it when
// the opposite face is a saddle too.
void AddFacePatches(const ValueGrid& grid, int i, int j, int k, int axis,
                    std::vector<Triangle>& patches) {
  const int u = (axis + 1) % 3;
  const int w = (axis + 2) % 3;
  const Face face = FaceAt(i, j, k, u, w);
  if (!IsSaddle(grid, face)) return;
  const Crossings low = CrossingsOf(grid, face);
  const int index[3] = {i, j, k};
  if (index[axis] > 0) {
    AddQuad({&low.At[0], &low.At[1], &low.At[2], &low.At[3]},
            {&low.Normal[0], &low.Normal[1], &low.Normal[2], &low.Normal[3]}, patches);
  }
  const Face opposite = Shifted(face, axis);
  if (!IsSaddle(grid, opposite)) return;
  // The two sheets crossing through the cube: the crossings on the sides
  // along u joined across it, and those on the sides along w.
  const Crossings high = CrossingsOf(grid, opposite);
  AddQuad({&low.At[0], &low.At[2], &high.At[2], &high.At[0]},
          {&low.Normal[0], &low.Normal[2], &high.Normal[2], &high.Normal[0]}, patches);
  AddQuad({&low.At[3], &low.At[1], &high.At[1], &high.At[3]},
          {&low.Normal[3], &low.Normal[1], &high.Normal[1], &high.Normal[3]}, patches);
}

}  // namespace

void FindSaddlePatches(const ValueGrid& grid, std::vector<Triangle>& patches) {
  patches.clear();
  // The lattice points run 0..last along each axis.
  const int lastX = grid.GridCountX + 1;
  const int lastY = grid.GridCountY + 1;
  const int lastZ = grid.GridCountZ + 1;
  if (lastX >= kGridMaxPoints || lastY >= kGridMaxPoints || lastZ >= kGridMaxPoints) return;
  // The signs of two z layers at a time, one byte per lattice point
  // ([x][y]): each value is compared with zero once, and the tests below
  // run on bytes, which the compiler takes many at a time.
  unsigned char above[2][kGridMaxPoints][kGridMaxPoints];
  const auto fillLayer = [&](int k, unsigned char(&layer)[kGridMaxPoints][kGridMaxPoints]) {
    for (int i = 0; i <= lastX; ++i) {
      const double* row = grid.Cells.data() + ValueGrid::Offset(k, i, 0);
      for (int j = 0; j <= lastY; ++j) layer[i][j] = row[j] > 0.0 ? 1 : 0;
    }
  };
  fillLayer(0, above[0]);
  // Faces go by their lowest corner (i, j, k), a y row of corners at a time.
  for (int k = 0; k < lastZ; ++k) {
    const auto& low = above[k % 2];
    auto& high = above[(k + 1) % 2];
    fillLayer(k + 1, high);
    for (int i = 0; i < lastX; ++i) {
      const unsigned char* here = low[i];
      const unsigned char* nextX = low[i + 1];
      const unsigned char* nextZ = high[i];
      const unsigned char* nextXZ = high[i + 1];
      // Which of the three faces at each corner of the row are saddles,
      // one bit each (constant z, x, y): nearly all the work, as saddles
      // are rare.
      unsigned char saddles[kGridMaxPoints];
      unsigned char any = 0;
      for (int j = 0; j < lastY; ++j) {
        const unsigned char a = here[j];
        const unsigned char y = here[j + 1] ^ a;  // 1 where the sign differs from a
        const unsigned char x = nextX[j] ^ a;
        const unsigned char xy = nextX[j + 1] ^ a;
        const unsigned char z = nextZ[j] ^ a;
        const unsigned char yz = nextZ[j + 1] ^ a;
        const unsigned char xz = nextXZ[j] ^ a;
        const unsigned char inZ = x & y & (xy ^ 1);
        const unsigned char inX = y & z & (yz ^ 1);
        const unsigned char inY = z & x & (xz ^ 1);
        saddles[j] = static_cast<unsigned char>(inZ | (inX << 1) | (inY << 2));
        any |= saddles[j];
      }
      if (any == 0) continue;
      for (int j = 0; j < lastY; ++j) {
        // Each face is the low face of one cube.
        if (saddles[j] & 1) AddFacePatches(grid, i, j, k, 2, patches);
        if (saddles[j] & 2) AddFacePatches(grid, i, j, k, 0, patches);
        if (saddles[j] & 4) AddFacePatches(grid, i, j, k, 1, patches);
      }
    }
  }
}

}  // namespace isoshade
