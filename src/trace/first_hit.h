// In: a compiled program, the run's definition box and the view state (the
// eye, the mapping, the parameters). Out: for an eye ray, the first point
// inside the box where F = 0, by the polynomial path when F is a
// polynomial of degree <= kMaxRayDegree and by interval arithmetic
// otherwise.
#pragma once

#include <string_view>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "trace/exact_gradient.h"
#include "trace/first_root.h"
#include "trace/pixel_ray.h"
#include "trace/ray_intervals.h"
#include "trace/ray_polynomial.h"

namespace isoshade {

// What stays fixed over one picture.
struct ExactSetup {
  const PostfixProgram* Program = nullptr;
  ViewState View;                   // the parameters, the eye and the mapping
  double Low[3] = {0.0, 0.0, 0.0};  // the definition box
  double High[3] = {0.0, 0.0, 0.0};
  int Degree = -1;  // RayPolynomialDegree, -1 for the interval path
  // The angle one pixel spans seen from the eye: a ray's depth footprint at
  // distance t is t * PixelAngle.
  double PixelAngle = 0.0;
  // The view axis, of length 1 from the eye towards the picture plane, and
  // the plane's distance from the eye along it (0 when the eye lies in the
  // plane): a pixel's ray (unit direction D) meets the plane at distance
  // PlaneDistance / (D . Axis).
  Vector3D Axis;
  double PlaneDistance = 0.0;
};

// The setup of a picture; with `intervalsOnly` every formula takes the
// interval path (to hold the two paths to each other). The program must
// outlive the setup.
ExactSetup SetUpExact(const PostfixProgram& program, const RenderSettings& settings,
                      const ViewState& view, bool intervalsOnly = false);

// One thread's working memory for its rays, kept by the caller: nothing is
// allocated per ray or per picture.
struct RayScratch {
  RayPolynomialScratch Polynomial;
  FirstRootScratch Roots;
  RayIntervalScratch Intervals;
  GradientScratch Gradient;
  RayCoefficients Coefficients;
};

// Copies the parameters of `view` into the state of point evaluations.
void SetParameters(const ViewState& view, ViewState& point);

// The part of a ray inside the box and in front of the eye: [Near, Far]
// along the ray (distances from the eye, the direction being of length 1).
struct RaySegment {
  bool Inside = false;
  double Near = 0.0, Far = 0.0;
};
RaySegment ClipToBox(const ExactSetup& setup, const Ray& ray);

struct ExactHit {
  bool Hit = false;
  double Depth = 0.0;        // distance from the eye, when Hit
  std::string_view Failure;  // the evaluator's message where F failed along the ray
  bool Undecided = false;    // the root search ran out of its budget of pieces
};

ExactHit FirstHit(const ExactSetup& setup, const Ray& ray, RayScratch& scratch);

// The same on a part of the ray inside the box (ClipToBox's segment or a
// piece of it that holds every root of the ray in the box). A polynomial
// whose coefficients overflowed on the segment (UsableCoefficients) is
// left for the interval path.
ExactHit FirstHitOn(const ExactSetup& setup, const Ray& ray, const RaySegment& segment,
                    RayScratch& scratch);

// The second opinion of the polynomial path (FirstRoot's RootCheck): the
// formula's interval enclosure over a piece of the segment Start + s Span
// (BoundPiece) leaves out 0. The scratch's Point must hold the parameters;
// the check must outlive the RootCheck made from it.
struct SegmentCheck {
  const PostfixProgram* Program = nullptr;
  Vector3D Start, Span;
  RayIntervalScratch* Scratch = nullptr;
};
RootCheck IntervalCheck(const SegmentCheck& check);

// The point at distance `depth` along the ray.
inline Vector3D PointAt(const Ray& ray, double depth) {
  return Vector3D{ray.Origin.X + depth * ray.Direction.X, ray.Origin.Y + depth * ray.Direction.Y,
                  ray.Origin.Z + depth * ray.Direction.Z};
}

}  // namespace isoshade
