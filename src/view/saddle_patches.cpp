#include "view/saddle_patches.h"

#include "surface/cube_corner.h"
#include "surface/edge_vertex.h"

namespace isoshade {

namespace {

struct LatticePoint3 {
  int I, J, K;
};

// The face with corners p[0..3] in order round it: two triangles when
// p[0] and p[2] lie on one side of zero and p[1] and p[3] on the other.
void AddIfSaddle(const ValueGrid& grid, const LatticePoint3 (&p)[4],
                 std::vector<Triangle>& patches) {
  const bool above0 = grid.At(p[0].K, p[0].I, p[0].J) > 0.0;
  if ((grid.At(p[1].K, p[1].I, p[1].J) > 0.0) == above0) return;
  if ((grid.At(p[2].K, p[2].I, p[2].J) > 0.0) != above0) return;
  if ((grid.At(p[3].K, p[3].I, p[3].J) > 0.0) == above0) return;
  CubeCorner c[4];
  for (int m = 0; m < 4; ++m) {
    c[m].X = p[m].I;
    c[m].Y = p[m].J;
    c[m].Z = p[m].K;
    c[m].F = grid.At(p[m].K, p[m].I, p[m].J);
  }
  Vector3D at[4];
  Vector3D normal[4];
  // Each side from its lower lattice point to its higher one, as the cube
  // pass mostly walks it, so the crossings land where the stored corners do.
  EdgeVertex(c[0], c[1], at[0], normal[0], grid);
  EdgeVertex(c[1], c[2], at[1], normal[1], grid);
  EdgeVertex(c[3], c[2], at[2], normal[2], grid);
  EdgeVertex(c[0], c[3], at[3], normal[3], grid);
  for (int n = 1; n <= 2; ++n) {
    Triangle t;
    t.Vertex[0] = at[0];
    t.Vertex[1] = at[n];
    t.Vertex[2] = at[n + 1];
    t.Normal[0] = normal[0];
    t.Normal[1] = normal[n];
    t.Normal[2] = normal[n + 1];
    patches.push_back(t);
  }
}

}  // namespace

void FindSaddlePatches(const ValueGrid& grid, std::vector<Triangle>& patches) {
  patches.clear();
  // The lattice points run 0..last along each axis.
  const int lastX = grid.GridCountX + 1;
  const int lastY = grid.GridCountY + 1;
  const int lastZ = grid.GridCountZ + 1;
  if (lastX >= kGridMaxPoints || lastY >= kGridMaxPoints || lastZ >= kGridMaxPoints) return;
  for (int k = 0; k < lastZ; ++k) {
    for (int i = 0; i < lastX; ++i) {
      const double* here = grid.Cells.data() + ValueGrid::Offset(k, i, 0);
      const double* nextX = grid.Cells.data() + ValueGrid::Offset(k, i + 1, 0);
      const double* nextZ = grid.Cells.data() + ValueGrid::Offset(k + 1, i, 0);
      for (int j = 0; j < lastY; ++j) {
        // Every side of a saddle face changes sign, the two from its
        // lowest corner among them: a corner whose three edges towards
        // higher indices keep its sign is the lowest corner of none. Most
        // corners are such, so this test is nearly all the work.
        const bool above = here[j] > 0.0;
        if ((here[j + 1] > 0.0) == above && (nextX[j] > 0.0) == above &&
            (nextZ[j] > 0.0) == above) {
          continue;
        }
        // The faces whose lowest corner is (i, j, k) and that lie inside
        // the lattice's outer planes: of constant z, of constant x, of
        // constant y.
        if (k > 0) {
          const LatticePoint3 p[4] = {{i, j, k}, {i + 1, j, k}, {i + 1, j + 1, k}, {i, j + 1, k}};
          AddIfSaddle(grid, p, patches);
        }
        if (i > 0) {
          const LatticePoint3 p[4] = {{i, j, k}, {i, j + 1, k}, {i, j + 1, k + 1}, {i, j, k + 1}};
          AddIfSaddle(grid, p, patches);
        }
        if (j > 0) {
          const LatticePoint3 p[4] = {{i, j, k}, {i + 1, j, k}, {i + 1, j, k + 1}, {i, j, k + 1}};
          AddIfSaddle(grid, p, patches);
        }
      }
    }
  }
}

}  // namespace isoshade
