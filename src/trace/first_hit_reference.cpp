#include "trace/first_hit_reference.h"

#include <algorithm>
#include <cmath>

#include "formula/evaluate_postfix.h"
#include "formula/variables.h"

namespace isoshade {

namespace {

Evaluation ValueAt(const ExactSetup& setup, const Ray& ray, double depth, ViewState& point) {
  return EvaluatePostfix(*setup.Program, variable::ParametersOf(point), PointAt(ray, depth));
}

}  // namespace

ReferenceHit FirstHitReference(const ExactSetup& setup, const Ray& ray, ViewState& point) {
  return FirstHitReferenceOn(setup, ray, ClipToBox(setup, ray), point);
}

ReferenceHit FirstHitReferenceOn(const ExactSetup& setup, const Ray& ray, const RaySegment& segment,
                                 ViewState& point) {
  ReferenceHit result;
  if (!segment.Inside) {
    result.Clear = true;
    return result;
  }
  const double length = segment.Far - segment.Near;
  const double spacing = 0.5 * std::max(segment.Near, 1e-9) * setup.PixelAngle;
  const double wanted = spacing > 0.0 ? std::ceil(length / spacing) : 4096.0;
  const int samples = static_cast<int>(std::clamp(wanted, 64.0, 4096.0));

  double largest = 0.0;
  // The smallest |F| at a sample before the hit where |F| has a local
  // minimum without a sign change: there a touching ray or two close roots
  // may hide between samples.
  double smallestDip = INFINITY;
  bool failed = false;
  bool poles = false;
  int known = 0;  // consecutive evaluated samples, up to 2 kept
  double depths[2] = {0.0, 0.0};
  double values[2] = {0.0, 0.0};  // [0] the one before last, [1] the last
  for (int i = 0; i <= samples; ++i) {
    const double depth = segment.Near + length * i / samples;
    const Evaluation e = ValueAt(setup, ray, depth, point);
    if (!e.Message.empty()) {
      if (result.Failure.empty()) result.Failure = e.Message;
      failed = true;
      known = 0;
      continue;
    }
    const double v = e.Value;
    largest = std::max(largest, std::fabs(v));
    if (result.Hit) continue;
    if (v == 0.0) {
      result.Hit = true;
      result.Depth = depth;
      continue;
    }
    if (known >= 1 && (v > 0.0) != (values[1] > 0.0)) {
      // Bisection of the bracket [depths[1], depth].
      double from = depths[1], to = depth;
      const bool fromPositive = values[1] > 0.0;
      for (int step = 0; step < 60; ++step) {
        const double middle = 0.5 * (from + to);
        const Evaluation m = ValueAt(setup, ray, middle, point);
        if (!m.Message.empty()) break;
        if ((m.Value > 0.0) == fromPositive) {
          from = middle;
        } else {
          to = middle;
        }
      }
      // A pole (1/x) changes sign too: a root's bracket ends nearer zero
      // than the samples, a pole's further away. A pole is no surface.
      const Evaluation end = ValueAt(setup, ray, from, point);
      if (end.Message.empty() &&
          std::fabs(end.Value) <= std::min(std::fabs(v), std::fabs(values[1]))) {
        result.Hit = true;
        result.Depth = from;
        continue;
      }
      poles = true;
    }
    if (known >= 2 && std::fabs(values[1]) <= std::fabs(values[0]) &&
        std::fabs(values[1]) <= std::fabs(v)) {
      smallestDip = std::min(smallestDip, std::fabs(values[1]));
    }
    depths[0] = depths[1];
    values[0] = values[1];
    depths[1] = depth;
    values[1] = v;
    known = std::min(known + 1, 2);
  }
  result.Clear = !failed && !poles && !(smallestDip <= 0.05 * largest);
  return result;
}

}  // namespace isoshade
