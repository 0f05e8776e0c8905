#include "view/set_view_frame.h"

#include <cmath>

#include "base/vector_ops.h"
#include "view/angles.h"

namespace isoshade {

namespace {

struct Basis {
  double Ux, Vx, Uy, Vy, Uz, Vz;
};

bool IsFinite(const Basis& b) {
  return std::isfinite(b.Ux) && std::isfinite(b.Vx) && std::isfinite(b.Uy) && std::isfinite(b.Vy) &&
         std::isfinite(b.Uz) && std::isfinite(b.Vz);
}

// The cosine at the corner where the two vectors start, without the
// near-zero guard of CosAngle: the vectors here are never short.
double CornerCos(const Vector3D& a, const Vector3D& b) { return Dot(a, b) / Norm(a) / Norm(b); }

// Rounding can push |c| a hair above 1 when the angle sits on a quarter
// turn; the sine is then 0, not the root of a negative number.
double SineFromCos(double c) {
  const double s2 = 1.0 - c * c;
  return s2 > 0.0 ? std::sqrt(s2) : 0.0;
}

// The picture axes for a direction N with all components positive (or, for
// the reduced angles above 90 degrees, with x negative), found from the
// triangle that N's plane cuts out of the three axes.
Basis FirstQuadrantBasis(const Vector3D& n, double cosBeta) {
  const Vector3D origin{};
  const Vector3D px{1.0 / n.X, 0.0, 0.0};
  const Vector3D py{0.0, 1.0 / n.Y, 0.0};
  const Vector3D pz{0.0, 0.0, 1.0 / n.Z};

  const double cA = CornerCos(VecSub(n, px), VecSub(n, pz));
  const double cB = CornerCos(VecSub(n, py), VecSub(n, pz));
  const double cC = CornerCos(VecSub(px, origin), VecSub(px, n));
  const double cD = CornerCos(VecSub(py, origin), VecSub(py, n));

  return Basis{-cC * SineFromCos(cA), cC * cA, cD * SineFromCos(cB), cD * cB, 0.0, cosBeta};
}

// Brings the basis of the reduced angle back to the full horizontal angle.
void RestoreQuadrant(Basis& b, double alfa, int quarterTurns) {
  if (alfa >= 270.0) {
    // Reduced only to the second quadrant: a mirror finishes the job.
    b.Ux = -b.Ux;
    b.Vy = -b.Vy;
    return;
  }
  for (int turn = 0; turn < quarterTurns; ++turn) {
    const double ux = b.Ux;
    const double vx = b.Vx;
    b.Ux = -b.Uy;
    b.Vx = -b.Vy;
    b.Uy = ux;
    b.Vy = vx;
  }
}

// The same frame written directly in terms of the angles (radians).
Basis ClosedFormBasis(double alfa, double beta) {
  const double sinA = std::sin(alfa);
  const double cosA = std::cos(alfa);
  const double sinB = std::sin(beta);
  return Basis{-sinA, -cosA * sinB, cosA, -sinA * sinB, 0.0, std::cos(beta)};
}

void StoreBasis(ViewState& view, const Basis& b) {
  view.ScreenBasis[0] = b.Ux;
  view.ScreenBasis[1] = b.Vx;
  view.ScreenBasis[2] = b.Uy;
  view.ScreenBasis[3] = b.Vy;
  view.ScreenBasis[4] = b.Uz;
  view.ScreenBasis[5] = b.Vz;
}

}  // namespace

void SetViewFrame(ViewState& view, double alfa, double beta, double d) {
  const double alfaRad = DegreesToRadians(alfa);
  const double betaRad = DegreesToRadians(beta);
  const Vector3D direction = AngleDirection(alfaRad, betaRad);
  view.Eye = Vector3D{d * direction.X, d * direction.Y, d * direction.Z};

  // Outside these ranges the quadrant reduction below does not bring the
  // direction into the quadrant it is built for; the closed form is the
  // same frame and holds for every angle.
  const bool inRange = alfa > 0.0 && alfa <= 360.0 && beta > 0.0 && beta <= 180.0;
  if (!inRange) {
    view.ViewNormal = direction;
    StoreBasis(view, ClosedFormBasis(alfaRad, betaRad));
    return;
  }

  // Work in the first quadrant: at most two quarter turns are taken off.
  double reduced = alfa;
  int quarterTurns = 0;
  if (reduced > 90.0) {
    reduced -= 90.0;
    ++quarterTurns;
  }
  if (reduced > 90.0) {
    reduced -= 90.0;
    ++quarterTurns;
  }

  const Vector3D n = AngleDirection(DegreesToRadians(reduced), betaRad);
  Basis basis = FirstQuadrantBasis(n, std::cos(betaRad));
  if (alfa > 90.0) RestoreQuadrant(basis, alfa, quarterTurns);

  // Angles within a hair of zero make the axis points overflow to infinity;
  // the closed form gives the frame those angles stand for.
  if (!IsFinite(basis)) basis = ClosedFormBasis(alfaRad, betaRad);

  view.ViewNormal = alfa > 90.0 ? direction : n;
  StoreBasis(view, basis);
}

}  // namespace isoshade
