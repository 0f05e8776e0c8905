// The welding key both meshes share: which lattice edge or point a vertex
// lies on, with the snap that makes the two ends' views of one crossing
// the same key, and the points that have none.
#include "surface/lattice_key.h"

#include <gtest/gtest.h>

#include <cmath>

namespace isoshade {
namespace {

TEST(LatticeKeyOf, NamesTheEdgeOrPointAVertexLiesOn) {
  const int last[3] = {10, 4, 6};
  const double snap = kLatticeSnap;
  struct Case {
    Vector3D Vertex;
    bool OnLattice;
    LatticeKey Key;
  };
  const Case cases[] = {
      {{2.25, 3, 5}, true, {{2, 3, 5}, 0}},
      {{2, 3.5, 5}, true, {{2, 3, 5}, 1}},
      {{2, 3, 5.75}, true, {{2, 3, 5}, 2}},
      {{2, 3, 5}, true, {{2, 3, 5}, 3}},
      {{0, 0, 0}, true, {{0, 0, 0}, 3}},
      {{10, 4, 6}, true, {{10, 4, 6}, 3}},  // the far corner
      {{9.5, 4, 6}, true, {{9, 4, 6}, 0}},
      // A crossing placed a hair off its end point from the other end of
      // the edge is that end point; one beyond the snap is on the edge.
      {{2 + 0.5 * snap, 3, 5}, true, {{2, 3, 5}, 3}},
      {{3 - 0.5 * snap, 3, 5}, true, {{3, 3, 5}, 3}},
      {{2 + 4 * snap, 3, 5}, true, {{2, 3, 5}, 0}},
      {{3 - 4 * snap, 3, 5}, true, {{2, 3, 5}, 0}},
      // Off the lattice's edges, or outside it.
      {{2.5, 3.5, 5}, false, {}},
      {{2.5, 3.5, 5.5}, false, {}},
      {{-0.5, 3, 5}, false, {}},
      {{10.5, 4, 6}, false, {}},
      {{2, 4.25, 6}, false, {}},
      {{2, 3, std::nan("")}, false, {}},
      {{2, 3, INFINITY}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Vertex.X << " " << c.Vertex.Y << " " << c.Vertex.Z);
    LatticeKey key{};
    ASSERT_EQ(LatticeKeyOf(c.Vertex, last, key), c.OnLattice);
    if (!c.OnLattice) continue;
    EXPECT_EQ(key.Point[0], c.Key.Point[0]);
    EXPECT_EQ(key.Point[1], c.Key.Point[1]);
    EXPECT_EQ(key.Point[2], c.Key.Point[2]);
    EXPECT_EQ(key.Axis, c.Key.Axis);
  }
}

}  // namespace
}  // namespace isoshade
