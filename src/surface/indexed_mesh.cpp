#include "surface/indexed_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "base/vector_ops.h"
#include "surface/lattice_key.h"
#include "surface/value_grid.h"
#include "surface/vector_arithmetic.h"

namespace isoshade {

namespace {

constexpr std::uint32_t kNoVertex = std::numeric_limits<std::uint32_t>::max();

// Every lattice index the Start command's grid can hold.
constexpr int kLastIndex[3] = {kGridMaxPoints - 1, kGridMaxPoints - 1, kGridMaxPoints - 1};

std::size_t SlotOf(const LatticeKey& key) {
  const std::size_t n = kGridMaxPoints;
  return ((static_cast<std::size_t>(key.Point[2]) * n + static_cast<std::size_t>(key.Point[1])) *
              n +
          static_cast<std::size_t>(key.Point[0])) *
             4 +
         static_cast<std::size_t>(key.Axis);
}

// Does the face run from a to b along its winding?
bool Traverses(const std::array<std::uint32_t, 3>& face, std::uint32_t a, std::uint32_t b) {
  return (face[0] == a && face[1] == b) || (face[1] == a && face[2] == b) ||
         (face[2] == a && face[0] == b);
}

// The table does not orient its triangles. Faces are wound alike across
// every edge that two of them share (each runs the edge the other way), by
// walking each connected piece of surface from face to face; then each piece
// is turned as a whole to the side most of its faces' gradients point to
// (towards increasing F). The gradient alone is not trusted face by face: on
// small or sliver triangles, or where F varies fast, it can disagree with
// the triangle's own plane.
void OrientFaces(std::vector<std::array<std::uint32_t, 3>>& faces,
                 const std::vector<signed char>& votes) {
  const std::size_t count = faces.size();
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  // Edges as (low vertex, high vertex) keys with their face, sorted so the
  // faces of one edge sit together.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> sides;
  sides.reserve(3 * count);
  for (std::size_t f = 0; f < count; ++f) {
    for (int m = 0; m < 3; ++m) {
      const std::uint32_t a = faces[f][static_cast<std::size_t>(m)];
      const std::uint32_t b = faces[f][static_cast<std::size_t>((m + 1) % 3)];
      const std::uint64_t key = (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
      sides.push_back({key, static_cast<std::uint32_t>(f)});
    }
  }
  std::sort(sides.begin(), sides.end());

  // Neighbours across edges shared by exactly two faces.
  std::vector<std::array<std::uint32_t, 3>> neighbours(count, {kNone, kNone, kNone});
  auto link = [&](std::uint32_t f, std::uint32_t g) {
    for (std::uint32_t& slot : neighbours[f]) {
      if (slot == kNone) {
        slot = g;
        return;
      }
    }
  };
  for (std::size_t i = 0; i < sides.size();) {
    std::size_t j = i + 1;
    while (j < sides.size() && sides[j].first == sides[i].first) ++j;
    if (j - i == 2 && sides[i].second != sides[i + 1].second) {
      link(sides[i].second, sides[i + 1].second);
      link(sides[i + 1].second, sides[i].second);
    }
    i = j;
  }
  std::vector<std::pair<std::uint64_t, std::uint32_t>>().swap(sides);

  std::vector<signed char> flip(count, -1);  // -1 not reached yet
  std::vector<std::uint32_t> piece;
  for (std::size_t seed = 0; seed < count; ++seed) {
    if (flip[seed] >= 0) continue;
    piece.clear();
    piece.push_back(static_cast<std::uint32_t>(seed));
    flip[seed] = 0;
    long long vote = 0;
    for (std::size_t next = 0; next < piece.size(); ++next) {
      const std::uint32_t f = piece[next];
      vote += flip[f] ? -votes[f] : votes[f];
      for (const std::uint32_t g : neighbours[f]) {
        if (g == kNone || flip[g] >= 0) continue;
        // The edge they share, and whether f (as it will be wound) runs it
        // from its low to its high vertex; g must run it the other way.
        for (int m = 0; m < 3; ++m) {
          const std::uint32_t a = faces[f][static_cast<std::size_t>(m)];
          const std::uint32_t b = faces[f][static_cast<std::size_t>((m + 1) % 3)];
          if (!Traverses(faces[g], a, b) && !Traverses(faces[g], b, a)) continue;
          const bool fRunsAB = (flip[f] == 0);
          const bool gRunsAB = Traverses(faces[g], a, b);
          flip[g] = (gRunsAB == fRunsAB) ? 1 : 0;
          break;
        }
        if (flip[g] < 0) continue;
        piece.push_back(g);
      }
    }
    const bool turnPiece = vote < 0;
    for (const std::uint32_t f : piece) {
      if ((flip[f] == 1) != turnPiece) std::swap(faces[f][1], faces[f][2]);
    }
  }
}

}  // namespace

IndexedMesh BuildIndexedMesh(const TriangleStore& store, const RenderSettings& settings,
                             const ViewState& state) {
  IndexedMesh mesh;
  const std::size_t triangles = static_cast<std::size_t>(store.TriangleCount);
  mesh.Faces.reserve(triangles);
  mesh.Positions.reserve(triangles / 2 + 3);

  std::vector<std::uint32_t> slotVertex(
      static_cast<std::size_t>(kGridMaxPoints) * kGridMaxPoints * kGridMaxPoints * 4, kNoVertex);
  std::vector<Vector3D> gradientSum;
  gradientSum.reserve(triangles / 2 + 3);
  std::vector<signed char> votes;
  votes.reserve(triangles);

  auto world = [&](const Vector3D& g) {
    return Vector3D{settings.DefX1 + state.StepX * g.X, settings.DefY1 + state.StepY * g.Y,
                    settings.DefZ1 + state.StepZ * g.Z};
  };
  auto addVertex = [&](const Vector3D& gridPoint) {
    mesh.Positions.push_back(world(gridPoint));
    gradientSum.push_back({});
    return static_cast<std::uint32_t>(mesh.Positions.size() - 1);
  };

  for (int n = 1; n <= store.TriangleCount; ++n) {
    const Triangle& triangle = store.At(n);
    std::array<std::uint32_t, 3> face;
    for (int m = 0; m < 3; ++m) {
      const Vector3D& v = triangle.Vertex[m];
      LatticeKey key;
      std::uint32_t index;
      if (!LatticeKeyOf(v, kLastIndex, key)) {
        index = addVertex(v);  // off the lattice: kept on its own
      } else {
        std::uint32_t& slot = slotVertex[SlotOf(key)];
        if (slot == kNoVertex) {
          // A vertex on a lattice point is placed exactly on it.
          const Vector3D at = key.Axis == 3 ? LatticePoint(key) : v;
          slot = addVertex(at);
        }
        index = slot;
      }
      face[static_cast<std::size_t>(m)] = index;
      Add(gradientSum[index], triangle.Normal[m]);
    }
    if (face[0] == face[1] || face[1] == face[2] || face[0] == face[2]) {
      ++mesh.CollapsedTriangles;
      continue;
    }
    // How far the table's winding agrees with the gradient, which points
    // towards increasing F: the vote that orients the face's component.
    const Vector3D& a = mesh.Positions[face[0]];
    const Vector3D geometric =
        Cross(Minus(mesh.Positions[face[1]], a), Minus(mesh.Positions[face[2]], a));
    Vector3D gradient{};
    for (const Vector3D& normal : triangle.Normal) Add(gradient, normal);
    const double agreement = Dot(geometric, gradient);
    votes.push_back(agreement > 0.0 ? 1 : agreement < 0.0 ? -1 : 0);
    mesh.Faces.push_back(face);
  }

  OrientFaces(mesh.Faces, votes);

  // Vertex normals: the summed gradients of every corner that landed on the
  // vertex. Where the gradient vanishes (a flat spot of F, or values that
  // cancel), the area-weighted normals of the faces around it stand in, and
  // a vertex with neither gets +z, so no normal is ever NaN.
  mesh.Normals = std::move(gradientSum);
  std::vector<Vector3D> faceSum(mesh.Positions.size());
  bool faceSumsReady = false;
  for (std::size_t i = 0; i < mesh.Normals.size(); ++i) {
    if (Normalize(mesh.Normals[i])) continue;
    if (!faceSumsReady) {
      for (const auto& face : mesh.Faces) {
        const Vector3D& a = mesh.Positions[face[0]];
        const Vector3D area =
            Cross(Minus(mesh.Positions[face[1]], a), Minus(mesh.Positions[face[2]], a));
        for (const std::uint32_t corner : face) Add(faceSum[corner], area);
      }
      faceSumsReady = true;
    }
    mesh.Normals[i] = faceSum[i];
    if (!Normalize(mesh.Normals[i])) mesh.Normals[i] = {0.0, 0.0, 1.0};
  }
  return mesh;
}

}  // namespace isoshade
