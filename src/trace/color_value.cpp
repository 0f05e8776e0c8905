/*
 * Computes the number a surface point is coloured by. Height and formula values come straight from
 * the point, while the gradient length and both curvatures share one evaluation of F's first and
 * second derivatives. Values that are not finite are refused, so a caller must read the value only
 * after a true result.
 */
#include "trace/color_value.h"

#include <cmath>

#include "formula/evaluate_postfix.h"
#include "formula/variables.h"

namespace isoshade {

namespace {

double SquaredLength(const Jet& f) { return f.G[0] * f.G[0] + f.G[1] * f.G[1] + f.G[2] * f.G[2]; }

}  // namespace

bool GaussCurvature(const Jet& f, double& curvature) {
  const double xx = f.H[0], xy = f.H[1], xz = f.H[2], yy = f.H[3], yz = f.H[4], zz = f.H[5];
  const double gx = f.G[0], gy = f.G[1], gz = f.G[2];
  // The adjugate of the symmetric Hessian, its cofactors.
  const double axx = yy * zz - yz * yz;
  const double ayy = xx * zz - xz * xz;
  const double azz = xx * yy - xy * xy;
  const double axy = xz * yz - xy * zz;
  const double axz = xy * yz - xz * yy;
  const double ayz = xy * xz - xx * yz;
  // On x^2+y^2+z^2-4 at (2,0,0), g is (4,0,0) and the adjugate is 4 times the identity, so this is
  // 64 and K = 64/256 = 1/4. Negating F leaves K unchanged.
  const double quadratic = gx * (axx * gx + axy * gy + axz * gz) +
                           gy * (axy * gx + ayy * gy + ayz * gz) +
                           gz * (axz * gx + ayz * gy + azz * gz);
  const double g2 = SquaredLength(f);
  // Written as a negation so that a NaN length is refused along with zero.
  if (!(g2 > 0.0)) return false;
  curvature = quadratic / (g2 * g2);
  // A tiny g2 can pass the test above and still underflow to zero when squared.
  return std::isfinite(curvature);
}

bool MeanCurvature(const Jet& f, double& curvature) {
  const double xx = f.H[0], xy = f.H[1], xz = f.H[2], yy = f.H[3], yz = f.H[4], zz = f.H[5];
  const double gx = f.G[0], gy = f.G[1], gz = f.G[2];
  const double quadratic = gx * (xx * gx + xy * gy + xz * gz) + gy * (xy * gx + yy * gy + yz * gz) +
                           gz * (xz * gx + yz * gy + zz * gz);
  const double g2 = SquaredLength(f);
  if (!(g2 > 0.0)) return false;
  // For the same sphere this is (32 - 16 * 6) / (2 * 16 * 4) = -1/2; negating F flips the sign.
  curvature = (quadratic - g2 * (xx + yy + zz)) / (2.0 * g2 * std::sqrt(g2));
  return std::isfinite(curvature);
}

bool ColorValueAt(const ColorSource& source, const Vector3D& at, JetScratch& scratch, double& value,
                  std::string_view* failure, Vector3D* gradient, bool* withGradient) {
  switch (source.By) {
    case ColorBy::Surface:
      return false;
    case ColorBy::Height:
      value = source.Axis == 0 ? at.X : (source.Axis == 1 ? at.Y : at.Z);
      return std::isfinite(value);
    case ColorBy::Formula: {
      const Evaluation e =
          EvaluatePostfix(*source.Color, variable::ParametersOf(*source.Parameters), at);
      if (!e.Message.empty()) {
        if (failure != nullptr) *failure = e.Message;
        return false;
      }
      value = e.Value;
      return std::isfinite(value);
    }
    case ColorBy::Gradient:
    case ColorBy::MeanCurvature:
    case ColorBy::GaussCurvature:
      break;
  }
  Jet f;
  if (!ExactHessian(*source.Surface, *source.Parameters, at, scratch, f)) return false;
  // Handed back before the value is judged, so a caller can use the gradient even where the
  // curvature is refused. withGradient must not be null when gradient is given.
  if (gradient != nullptr) {
    *gradient = Vector3D{f.G[0], f.G[1], f.G[2]};
    *withGradient = true;
  }
  if (source.By == ColorBy::Gradient) {
    value = std::sqrt(SquaredLength(f));
    return std::isfinite(value);
  }
  return source.By == ColorBy::GaussCurvature ? GaussCurvature(f, value) : MeanCurvature(f, value);
}

}  // namespace isoshade
