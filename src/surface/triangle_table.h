// The fixed triangle table of the cube pass: for each of the 256 sign cases
// of a cube, up to four triangles, each given as the cube edges of its
// vertices 0, 1 and 2; and, for each edge, the corner it is interpolated from
// and the corner it is interpolated towards.
#pragma once

#include <array>
#include <cstdint>

namespace isoshade {

// Cube edges. E2r is edge E2 walked the other way, from C3 towards C2.
enum CubeEdge : std::uint8_t {
  E0,
  E1,
  E2,
  E3,
  E4,
  E5,
  E6,
  E7,
  E8,
  E9,
  E10,
  E11,
  E2r,
};

inline constexpr int kCubeEdgeKinds = 13;  // E0..E11 and E2r

struct EdgeCorners {
  std::uint8_t First;   // corner the edge vertex is interpolated from
  std::uint8_t Second;  // corner it is interpolated towards
};

// The two corners of each edge, numbered as in kCornerOffset (cube_corner.h).
inline constexpr std::array<EdgeCorners, kCubeEdgeKinds> kEdgeCorners = {{
    {0, 1},  // E0   +x
    {1, 2},  // E1   +y
    {2, 3},  // E2   -x
    {0, 3},  // E3   +y
    {4, 5},  // E4   +x
    {5, 6},  // E5   +y
    {6, 7},  // E6   -x
    {4, 7},  // E7   +y
    {0, 4},  // E8   +z
    {1, 5},  // E9   +z
    {2, 6},  // E10  +z
    {3, 7},  // E11  +z
    {3, 2},  // E2r  +x
}};

inline constexpr int kMaxTrianglesPerCube = 4;

struct TriangleTableRow {
  std::uint8_t TriangleCount;
  // Edges[n][m]: the edge that holds vertex m of triangle n.
  std::uint8_t Edges[kMaxTrianglesPerCube][3];
};

// Row k: bit i of k is set when corner Ci is above zero. Row 255 - k is the
// same as row k, triangles and vertex order alike.
extern const std::array<TriangleTableRow, 256> kTriangleTable;

}  // namespace isoshade
