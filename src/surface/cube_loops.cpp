#include "surface/cube_loops.h"

#include <array>
#include <cstddef>

#include "surface/triangle_table.h"

namespace isoshade {

const int kFaceCorners[kCubeFaces][4] = {
    {0, 3, 2, 1},  // z = 0
    {4, 5, 6, 7},  // z = 1
    {0, 1, 5, 4},  // y = 0
    {3, 7, 6, 2},  // y = 1
    {0, 4, 7, 3},  // x = 0
    {1, 2, 6, 5},  // x = 1
};

namespace {

// The cube edge (E0..E11) between two corners, -1 for corners that share none.
constexpr int EdgeBetween(int p, int q) {
  for (int e = 0; e < 12; ++e) {
    const EdgeCorners& corners = kEdgeCorners[static_cast<std::size_t>(e)];
    if ((corners.First == p && corners.Second == q) ||
        (corners.First == q && corners.Second == p)) {
      return e;
    }
  }
  return -1;
}

// kFaceEdges[f][i]: the edge from corner i to corner i + 1 of face f.
struct FaceEdgeTable {
  int Edge[kCubeFaces][4];
};
// (Built at run time: kFaceCorners is the header's extern array, which
// not every compiler takes in a constant expression.)
FaceEdgeTable MakeFaceEdges() {
  FaceEdgeTable table{};
  for (int f = 0; f < kCubeFaces; ++f) {
    for (int i = 0; i < 4; ++i) {
      table.Edge[f][i] = EdgeBetween(kFaceCorners[f][i], kFaceCorners[f][(i + 1) % 4]);
    }
  }
  return table;
}

}  // namespace

bool EdgesShareFace(int a, int b) {
  static const std::array<std::array<bool, 12>, 12> kShare = [] {
    const FaceEdgeTable faces = MakeFaceEdges();
    std::array<std::array<bool, 12>, 12> table{};
    for (const auto& face : faces.Edge) {
      for (const int p : face) {
        for (const int q : face)
          table[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] = true;
      }
    }
    return table;
  }();
  return kShare[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

bool HasSaddleFace(int caseIndex) {
  static const std::array<bool, 256> kSaddle = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
      for (const auto& face : kFaceCorners) {
        bool above[4];
        for (int i = 0; i < 4; ++i) above[i] = ((c >> face[i]) & 1) != 0;
        if (above[0] == above[2] && above[1] == above[3] && above[0] != above[1]) {
          table[static_cast<std::size_t>(c)] = true;
        }
      }
    }
    return table;
  }();
  return kSaddle[static_cast<std::size_t>(caseIndex)];
}

// Walking a face's corners counter-clockwise from outside, a crossing is
// left (from above zero to not above) or entered. The surface's boundary
// on the face, wound as the surface is, runs from each crossing left to a
// crossing entered: round the corner not above zero that lies between
// them, or round the corner above zero between an entered and the next
// left crossing. On a saddle face the decider chooses which of the two.
void FindCubeLoops(const double (&f)[kCubeCorners], CubeLoops& loops) {
  static const FaceEdgeTable kFaceEdges = MakeFaceEdges();
  int next[12];
  for (int& n : next) n = -1;
  for (int face = 0; face < kCubeFaces; ++face) {
    const int* corners = kFaceCorners[face];
    const int* edges = kFaceEdges.Edge[face];
    bool above[4];
    int crossings = 0;
    for (int i = 0; i < 4; ++i) above[i] = f[corners[i]] > 0.0;
    for (int i = 0; i < 4; ++i) crossings += above[i] != above[(i + 1) % 4] ? 1 : 0;
    if (crossings == 2) {
      int left = -1;
      int entered = -1;
      for (int i = 0; i < 4; ++i) {
        if (above[i] && !above[(i + 1) % 4]) left = edges[i];
        if (!above[i] && above[(i + 1) % 4]) entered = edges[i];
      }
      next[left] = entered;
    } else if (crossings == 4) {
      const int a = above[0] ? 0 : 1;  // the corners above zero: a and a + 2
      const bool joined = SaddleJoinsAbove(f[corners[a]], f[corners[a + 2]],
                                           f[corners[(a + 1) % 4]], f[corners[(a + 3) % 4]]);
      for (int i = 0; i < 4; ++i) {
        const int before = edges[(i + 3) % 4];  // from corner i - 1 to corner i
        if (joined && !above[i]) next[before] = edges[i];
        if (!joined && above[i]) next[edges[i]] = before;
      }
    }
  }
  loops.Count = 0;
  int filled = 0;
  bool seen[12] = {};
  for (int start = 0; start < 12; ++start) {
    if (next[start] < 0 || seen[start]) continue;
    int size = 0;
    for (int e = start; e >= 0 && !seen[e]; e = next[e]) {
      seen[e] = true;
      loops.Edges[filled + size] = static_cast<std::uint8_t>(e);
      ++size;
    }
    loops.Size[loops.Count++] = static_cast<std::uint8_t>(size);
    filled += size;
  }
}

}  // namespace isoshade
