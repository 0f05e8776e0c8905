/*
 * Checks the cube triangulation table for all 256 cases by working out from the corner bits which
 * cube edges the surface crosses and comparing that with the row's triangles. The small helpers
 * turn a case index into crossings, an edge into the faces it lies on, and a row into a comparable
 * list. The structural tests fold E2r into E2 first, because they ask about geometry; the tests on
 * reversal and on exact rows keep the raw edge numbers.
 */
#include "surface/triangle_table.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "surface/cube_corner.h"

namespace isoshade {
namespace {

// E2r is the same cube edge as E2.
int PhysicalEdge(int edge) { return edge == E2r ? E2 : edge; }

// Bit number corner of the case index is that corner's state: case 6 is binary 110, so corners 1
// and 2 are above.
bool Above(int caseIndex, int corner) { return ((caseIndex >> corner) & 1) != 0; }

// Complementing the case flips both ends of the edge, so k and 255 - k cross the same edges.
bool Crosses(int caseIndex, int edge) {
  return Above(caseIndex, kEdgeCorners[edge].First) != Above(caseIndex, kEdgeCorners[edge].Second);
}

// The six faces: axis a at side s. Bit f set when the edge lies on face f.
int FacesOf(int edge) {
  int faces = 0;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      if (kCornerOffset[kEdgeCorners[edge].First][axis] == side &&
          kCornerOffset[kEdgeCorners[edge].Second][axis] == side) {
        // Bit 2 * axis + side: an edge with both ends at offset 1 on axis 2 sets bit 5.
        faces |= 1 << (2 * axis + side);
      }
    }
  }
  return faces;
}

// Keeps triangle order, vertex order and E2r as stored, so comparing two results compares the rows
// exactly.
std::vector<std::array<int, 3>> Triangles(int k) {
  std::vector<std::array<int, 3>> out;
  const TriangleTableRow& row = kTriangleTable[static_cast<std::size_t>(k)];
  for (int n = 0; n < row.TriangleCount; ++n) {
    out.push_back({row.Edges[n][0], row.Edges[n][1], row.Edges[n][2]});
  }
  return out;
}

TEST(TriangleTable, ComplementRowsAreIdenticalAndOnlyTheExtremesAreEmpty) {
  for (int k = 0; k < 256; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Triangles(k), Triangles(255 - k));
    const int count = kTriangleTable[static_cast<std::size_t>(k)].TriangleCount;
    if (k == 0 || k == 255) {
      EXPECT_EQ(count, 0);
    } else {
      EXPECT_GE(count, 1);
      EXPECT_LE(count, kMaxTrianglesPerCube);
    }
  }
}

// The 254 non-empty cases form 127 complement pairs, so 127 distinct rows means no two pairs share
// one. The 366 triangles count each pair once.
TEST(TriangleTable, Has127DistinctRowsHolding366Triangles) {
  std::set<std::vector<std::array<int, 3>>> distinct;
  for (int k = 1; k < 255; ++k) distinct.insert(Triangles(k));
  EXPECT_EQ(distinct.size(), 127u);
  std::size_t triangles = 0;
  for (const auto& row : distinct) triangles += row.size();
  EXPECT_EQ(triangles, 366u);
}

TEST(TriangleTable, EveryTriangleUsesThreeDifferentCrossingEdgesAndCoversAllOfThem) {
  for (int k = 1; k < 255; ++k) {
    SCOPED_TRACE(k);
    std::set<int> used;
    for (const auto& triangle : Triangles(k)) {
      std::set<int> own;
      for (const int edge : triangle) {
        EXPECT_TRUE(Crosses(k, edge)) << "edge " << edge;
        own.insert(PhysicalEdge(edge));
        used.insert(PhysicalEdge(edge));
      }
      EXPECT_EQ(own.size(), 3u);
    }
    std::set<int> crossing;
    for (int edge = 0; edge < 12; ++edge) {
      if (Crosses(k, edge)) crossing.insert(edge);
    }
    // Equality works both ways: no crossing edge is left without a vertex, and no vertex sits on
    // an uncrossed edge.
    EXPECT_EQ(used, crossing);
  }
}

// Each row is a patch of surface whose rim lies on the cube's faces: a side
// of a triangle joining two edges of one face is a rim segment and belongs
// to one triangle; any other side crosses the cube's inside and must be
// shared by exactly two triangles. On every face, the rim segments pair up
// the face's crossing edges, each crossing edge ending exactly one segment.
TEST(TriangleTable, EveryRowIsAPatchWhoseRimPairsTheCrossingEdgesOfEachFace) {
  for (int k = 1; k < 255; ++k) {
    SCOPED_TRACE(k);
    std::vector<std::vector<int>> sideUses(12, std::vector<int>(12, 0));
    for (const auto& triangle : Triangles(k)) {
      for (int m = 0; m < 3; ++m) {
        const int a = PhysicalEdge(triangle[static_cast<std::size_t>(m)]);
        const int b = PhysicalEdge(triangle[static_cast<std::size_t>((m + 1) % 3)]);
        // Ordering the two ends makes a side count the same whichever way a triangle runs along
        // it. In row 3, E3-E9 is counted twice and the other four sides once.
        ++sideUses[static_cast<std::size_t>(std::min(a, b))]
                  [static_cast<std::size_t>(std::max(a, b))];
      }
    }
    std::vector<std::vector<int>> rimEnds(6);
    for (int a = 0; a < 12; ++a) {
      for (int b = a + 1; b < 12; ++b) {
        const int uses = sideUses[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
        if (uses == 0) continue;
        // Two different edges of a cube have at most one face in common, so a rim side is recorded
        // for a single face.
        const int sharedFaces = FacesOf(a) & FacesOf(b);
        if (sharedFaces == 0) {
          EXPECT_EQ(uses, 2) << "inner side E" << a << "-E" << b;
        } else {
          EXPECT_EQ(uses, 1) << "rim side E" << a << "-E" << b;
          for (int face = 0; face < 6; ++face) {
            if ((sharedFaces >> face) & 1) {
              rimEnds[static_cast<std::size_t>(face)].push_back(a);
              rimEnds[static_cast<std::size_t>(face)].push_back(b);
            }
          }
        }
      }
    }
    for (int face = 0; face < 6; ++face) {
      // A multiset, because an edge ending two segments on one face would show up twice in the
      // ends and a plain set would hide it. In case 90 all twelve edges cross, so each face
      // expects four ends.
      std::multiset<int> expected;
      for (int edge = 0; edge < 12; ++edge) {
        if (((FacesOf(edge) >> face) & 1) && Crosses(k, edge)) expected.insert(edge);
      }
      const auto& ends = rimEnds[static_cast<std::size_t>(face)];
      EXPECT_EQ(std::multiset<int>(ends.begin(), ends.end()), expected) << "face " << face;
    }
  }
}

TEST(TriangleTable, ReversedE2OccursOnlyInRows6And9AndTheirComplements) {
  for (int k = 0; k < 256; ++k) {
    bool hasReversed = false;
    for (const auto& triangle : Triangles(k)) {
      for (const int edge : triangle) hasReversed = hasReversed || edge == E2r;
    }
    // 249 and 246 are 255 - 6 and 255 - 9.
    EXPECT_EQ(hasReversed, k == 6 || k == 9 || k == 246 || k == 249) << k;
  }
  EXPECT_EQ(kEdgeCorners[E2r].First, 3);
  EXPECT_EQ(kEdgeCorners[E2r].Second, 2);
  EXPECT_EQ(kEdgeCorners[E2].First, 2);
  EXPECT_EQ(kEdgeCorners[E2].Second, 3);
}

// Pins what the structural tests leave open: row 3 cut along E1-E8 instead of E3-E9 would still be
// a valid patch.
TEST(TriangleTable, SampleRowsKeepTheirSplitAndOrder) {
  using Row = std::vector<std::array<int, 3>>;
  EXPECT_EQ(Triangles(1), (Row{{E0, E3, E8}}));
  EXPECT_EQ(Triangles(3), (Row{{E8, E9, E3}, {E1, E9, E3}}));
  EXPECT_EQ(Triangles(6), (Row{{E9, E0, E10}, {E2r, E0, E10}}));
  EXPECT_EQ(Triangles(9), (Row{{E0, E8, E2r}, {E11, E8, E2r}}));
  EXPECT_EQ(Triangles(90), (Row{{E0, E8, E3}, {E4, E9, E5}, {E10, E1, E2}, {E7, E11, E6}}));
  EXPECT_EQ(Triangles(105), (Row{{E0, E2, E10}, {E0, E9, E10}, {E8, E11, E6}, {E4, E8, E6}}));
  EXPECT_EQ(Triangles(127), (Row{{E7, E6, E11}}));
  EXPECT_EQ(Triangles(128), (Row{{E7, E6, E11}}));
}

}  // namespace
}  // namespace isoshade
