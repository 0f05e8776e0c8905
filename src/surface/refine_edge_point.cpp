/*
 * Slides a mesh vertex along its lattice edge towards the zero of F: the sampler's two stored end
 * values bracket the root, up to kRefineSteps evaluations narrow the bracket, and the resulting
 * fraction of the edge becomes the vertex's coordinate.
 */
#include "surface/refine_edge_point.h"

#include <cstddef>
#include <vector>

#include "formula/evaluate_postfix.h"
#include "formula/variables.h"

namespace isoshade {

int RefineEdgePoint(const StreamLattice& lattice, const StreamSampler& sampler,
                    const PostfixProgram& program, const LatticeKey& key, ViewState& point,
                    Vector3D& at) {
  const int i = key.Point[0];
  const int j = key.Point[1];
  const int k = key.Point[2];
  const int a = key.Axis;
  // Levels hold rows along x: with CountX = 5, x = 2, y = 3 is entry 17.
  auto value = [&](int level, int x, int y) {
    return sampler.Level(
        level)[static_cast<std::size_t>(y) * static_cast<std::size_t>(lattice.CountX) +
               static_cast<std::size_t>(x)];
  };
  double fa = value(k, i, j);
  double fb = a == 0 ? value(k, i + 1, j) : a == 1 ? value(k, i, j + 1) : value(k + 1, i, j);
  // Negated so that a NaN product is turned away too, as is an end that is exactly zero.
  if (!(fa * fb < 0.0)) return 0;
  const std::vector<double>* axes[3] = {&lattice.Xs, &lattice.Ys, &lattice.Zs};
  const int index[3] = {i, j, k};
  const double low = (*axes[a])[static_cast<std::size_t>(index[a])];
  const double high = (*axes[a])[static_cast<std::size_t>(index[a] + 1)];
  point.SampleX = lattice.Xs[static_cast<std::size_t>(i)];
  point.SampleY = lattice.Ys[static_cast<std::size_t>(j)];
  point.SampleZ = lattice.Zs[static_cast<std::size_t>(k)];
  double* moving = a == 0 ? &point.SampleX : a == 1 ? &point.SampleY : &point.SampleZ;
  double s0 = 0.0;
  double s1 = 1.0;
  // Where the chord crosses zero: fa = -1, fb = 3 gives s = 0.25.
  double s = (s0 * fb - s1 * fa) / (fb - fa);
  int kept = 0;  // which end was kept last: -1 the low one, +1 the high one
  int evaluations = 0;
  const FormulaParameters parameters = variable::ParametersOf(point);
  for (int n = 0; n < kRefineSteps; ++n) {
    *moving = low + s * (high - low);
    ++evaluations;
    // A shell's sampler evaluates the shell's function, not the formula.
    const Evaluation evaluation =
        sampler.Shell()
            ? sampler.ValueAt(point.SampleX, point.SampleY, point.SampleZ)
            : EvaluatePostfix(program, parameters, {point.SampleX, point.SampleY, point.SampleZ});
    if (!evaluation.Message.empty()) break;
    const double fs = evaluation.Value;
    if (fs == 0.0) break;
    // The replaced end is the one whose sign fs shares, so the root stays between s0 and s1.
    if ((fs > 0.0) == (fb > 0.0)) {
      s1 = s;
      fb = fs;
      if (kept == -1) fa *= 0.5;  // the low end kept twice: pull it in
      kept = -1;
    } else {
      s0 = s;
      fa = fs;
      if (kept == 1) fb *= 0.5;
      kept = 1;
    }
    // After the last step this fraction is used without evaluating F there.
    s = (s0 * fb - s1 * fa) / (fb - fa);
  }
  // A NaN fraction fails this test as well and leaves the vertex unmoved.
  if (!(s >= 0.0 && s <= 1.0)) return evaluations;
  double* coordinate = a == 0 ? &at.X : a == 1 ? &at.Y : &at.Z;
  *coordinate = index[a] + s;
  return evaluations;
}

}  // namespace isoshade
