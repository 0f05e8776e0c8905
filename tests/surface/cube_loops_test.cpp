// The loops of a closed export's cubes: the decider agrees from both cubes
// of a saddle face, and on every other face the loops join and wind the
// crossings as the triangle table does, so loop cubes and table cubes meet
// without a hole.
#include "surface/cube_loops.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <set>
#include <utility>

#include "surface/face_turns.h"
#include "surface/triangle_table.h"

namespace isoshade {
namespace {

// A directed segment between two cube edges, as the loops run it.
using Segment = std::pair<int, int>;

int Canonical(int edge) { return edge == E2r ? E2 : edge; }

// The face both edges lie on, -1 when they share none.
int FaceOf(int a, int b) {
  for (int f = 0; f < kCubeFaces; ++f) {
    int found = 0;
    for (int i = 0; i < 4; ++i) {
      const int p = kFaceCorners[f][i];
      const int q = kFaceCorners[f][(i + 1) % 4];
      for (const int e : {a, b}) {
        const EdgeCorners& c = kEdgeCorners[static_cast<std::size_t>(e)];
        if ((c.First == p && c.Second == q) || (c.First == q && c.Second == p)) ++found;
      }
    }
    if (found == 2) return f;
  }
  return -1;
}

std::set<Segment> LoopSegments(const CubeLoops& loops) {
  std::set<Segment> segments;
  int first = 0;
  for (int l = 0; l < loops.Count; ++l) {
    for (int n = 0; n < loops.Size[l]; ++n) {
      segments.insert({loops.Edges[first + n], loops.Edges[first + (n + 1) % loops.Size[l]]});
    }
    first += loops.Size[l];
  }
  return segments;
}

// The edges of the table's triangles (wound as the export winds them) that
// lie on a face of the cube and are not shared by two of its triangles:
// where the cube's surface meets its faces.
std::set<Segment> TableSegments(int caseIndex) {
  const TriangleTableRow& row = kTriangleTable[static_cast<std::size_t>(caseIndex)];
  std::set<Segment> directed;
  for (int n = 0; n < row.TriangleCount; ++n) {
    int corner[3];
    for (int m = 0; m < 3; ++m) corner[m] = Canonical(row.Edges[n][m]);
    if (FaceTurns().Turned[caseIndex][n]) std::swap(corner[1], corner[2]);
    for (int m = 0; m < 3; ++m) directed.insert({corner[m], corner[(m + 1) % 3]});
  }
  std::set<Segment> boundary;
  for (const Segment& s : directed) {
    if (directed.count({s.second, s.first}) == 0 && FaceOf(s.first, s.second) >= 0) {
      boundary.insert(s);
    }
  }
  return boundary;
}

TEST(FindCubeLoops, MeetsTheTableOnEveryFaceThatIsNoSaddle) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> size(0.1, 2.0);
  for (int c = 1; c < 255; ++c) {
    double f[kCubeCorners];
    for (int k = 0; k < kCubeCorners; ++k) f[k] = ((c >> k) & 1) ? size(random) : -size(random);
    CubeLoops loops;
    FindCubeLoops(f, loops);
    // Every crossed edge lies on exactly one loop of three or more.
    std::multiset<int> edges(loops.Edges, loops.Edges + (LoopSegments(loops).size()));
    int crossed = 0;
    for (int e = 0; e < 12; ++e) {
      const EdgeCorners& corners = kEdgeCorners[static_cast<std::size_t>(e)];
      const bool crosses = ((c >> corners.First) & 1) != ((c >> corners.Second) & 1);
      crossed += crosses ? 1 : 0;
      EXPECT_EQ(edges.count(e), crosses ? 1u : 0u) << "case " << c << " edge " << e;
    }
    EXPECT_EQ(static_cast<int>(edges.size()), crossed) << "case " << c;
    for (int l = 0; l < loops.Count; ++l) EXPECT_GE(loops.Size[l], 3) << "case " << c;
    if (HasSaddleFace(c)) continue;
    // The same segments, run the same way, as the table's triangles.
    EXPECT_EQ(LoopSegments(loops), TableSegments(c)) << "case " << c;
  }
}

// A saddle face seen from the cube on either side: the cube below has it as
// its face x = 1 (corners C1, C2, C6, C5), the cube above as its face x = 0
// (C0, C3, C7, C4), with the far corners of each drawn at random. Both must
// join the same crossings and run them opposite ways.
TEST(FindCubeLoops, SaddleFacesJoinedAlikeFromBothCubes) {
  struct Case {
    double Face[4];  // values round the face at (y, z) = (0,0), (1,0), (1,1), (0,1)
    bool Joined;     // the two corners above zero are joined across the face
  };
  const Case cases[] = {
      {{1.0, -1.0, 1.0, -1.0}, false},  // a tie: ac = bd
      {{2.0, -1.0, 1.0, -1.0}, true},   // ac = 2 > bd = 1
      {{1.0, -3.0, 1.0, -0.5}, false},  // ac = 1 < bd = 1.5
      {{-1.0, 0.5, -0.25, 4.0}, true},  // ac = 0.25 < bd = 2: the ones above joined
      {{0.0, 1.0, 0.0, 1.0}, true},     // zeros count as not above
      {{1e-300, -1e300, 1e-300, -1e-300}, false},
      {{3.0, -1e-2, 2.0, -2e3}, false},  // ac = 6 < bd = 20
      {{3.0, -1e-3, 2.0, -2e2}, true},   // ac = 6 > bd = 0.2
  };
  // Cube edges on the shared face: below (x = 1) and above (x = 0), each
  // named by the face's side it runs along: y = 0, z = 0... in order.
  const int below[4] = {E1, E10, E5, E9};
  const int above[4] = {E3, E11, E7, E8};
  std::mt19937 random(11);
  std::uniform_real_distribution<double> any(-2.0, 2.0);
  for (const Case& test : cases) {
    const double* v = test.Face;
    EXPECT_EQ(SaddleJoinsAbove(v[0] > 0 ? v[0] : v[1], v[0] > 0 ? v[2] : v[3],
                               v[0] > 0 ? v[1] : v[0], v[0] > 0 ? v[3] : v[2]),
              test.Joined);
    for (int trial = 0; trial < 20; ++trial) {
      double low[kCubeCorners];
      double high[kCubeCorners];
      for (int k = 0; k < kCubeCorners; ++k) {
        low[k] = any(random);
        high[k] = any(random);
      }
      // (y, z) = (0,0), (1,0), (1,1), (0,1): below C1, C2, C6, C5; above C0, C3, C7, C4.
      const int belowCorner[4] = {1, 2, 6, 5};
      const int aboveCorner[4] = {0, 3, 7, 4};
      for (int i = 0; i < 4; ++i) {
        low[belowCorner[i]] = v[i];
        high[aboveCorner[i]] = v[i];
      }
      CubeLoops fromBelow;
      CubeLoops fromAbove;
      FindCubeLoops(low, fromBelow);
      FindCubeLoops(high, fromAbove);
      // The segments on the face, named by the face's sides.
      const auto onFace = [](const CubeLoops& loops, const int(&sides)[4]) {
        std::set<Segment> found;
        for (const Segment& s : LoopSegments(loops)) {
          int a = -1;
          int b = -1;
          for (int i = 0; i < 4; ++i) {
            if (s.first == sides[i]) a = i;
            if (s.second == sides[i]) b = i;
          }
          if (a >= 0 && b >= 0) found.insert({a, b});
        }
        return found;
      };
      std::set<Segment> reversed;
      for (const Segment& s : onFace(fromAbove, above)) reversed.insert({s.second, s.first});
      const std::set<Segment> seen = onFace(fromBelow, below);
      EXPECT_EQ(seen.size(), 2u);
      EXPECT_EQ(seen, reversed) << "face " << v[0] << " " << v[1] << " " << v[2] << " " << v[3];
      // Joined: each segment runs round a corner not above zero.
      for (const Segment& s : seen) {
        const int between = (s.first + 1) % 4 == s.second ? s.second : s.first;
        const bool roundBelowZero = !(v[between] > 0.0);
        EXPECT_EQ(roundBelowZero, test.Joined) << v[0] << " " << v[1] << " " << v[2] << " " << v[3];
      }
    }
  }
}

}  // namespace
}  // namespace isoshade
