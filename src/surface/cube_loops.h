// In: the eight corner values of a cube (+infinity for a corner outside the
// box). Out: the closed loops in which the surface meets the cube's faces,
// each a list of crossed cube edges (E0..E11) in the order that winds the
// surface counter-clockwise about the side where F is above zero.
//
// Each face's segments are decided by that face's four values alone, so the
// two cubes sharing a face join its crossings the same way and a mesh built
// from these loops has no hole there. A face whose corners alternate in sign
// (a saddle) is decided by the asymptotic decider (SaddleJoinsAbove).
#pragma once

#include <cstdint>

#include "surface/cube_corner.h"

namespace isoshade {

inline constexpr int kCubeFaces = 6;
inline constexpr int kMaxCubeLoops = 4;  // twelve crossed edges, three or more per loop

struct CubeLoops {
  int Count = 0;
  std::uint8_t Size[kMaxCubeLoops] = {};  // edges of each loop
  std::uint8_t Edges[12] = {};            // the loops one after another
};

// The corners of each face, counter-clockwise seen from outside the cube.
extern const int kFaceCorners[kCubeFaces][4];

// The asymptotic decider (Nielson and Hamann, 1991) on a saddle face: a
// and c are the values above zero at two opposite corners, b and d the
// others. The bilinear interpolant's saddle value is (ac - bd) / (a + c -
// b - d), whose denominator is positive here, so the two corners above zero
// are joined through the face's middle exactly when ac > bd. Products and
// one comparison: the same answer for either cube and either order.
inline bool SaddleJoinsAbove(double a, double c, double b, double d) { return a * c > b * d; }

// Whether some face of the cube with this case index (bit i: corner i above
// zero) alternates in sign round its corners.
bool HasSaddleFace(int caseIndex);

// Whether two cube edges (E0..E11) lie on one face of the cube. A triangle
// edge between the crossings of two edges that do not could be made by no
// other cube: a fan over a loop is safe from an apex that shares no face
// with any corner it joins.
bool EdgesShareFace(int a, int b);

// The loops of the cube whose corners hold f (above zero: f > 0).
void FindCubeLoops(const double (&f)[kCubeCorners], CubeLoops& loops);

}  // namespace isoshade
