#include "trace/first_root.h"

#include <cmath>

namespace isoshade {

namespace {

// The band of doubt around zero, as a share of the sum of the power
// coefficients' magnitudes (a bound of |F| on the segment).
constexpr double kDoubtShare = 1e-12;
// Coefficients all within this share are too small to trust their signs.
constexpr double kQuietShare = 1e3 * kDoubtShare;

// Sign changes of the coefficients, zeros skipped.
int SignChanges(const RayCoefficients& b, int n) {
  int changes = 0;
  int last = 0;
  for (int i = 0; i <= n; ++i) {
    const int sign = b[i] > 0.0 ? 1 : (b[i] < 0.0 ? -1 : 0);
    if (sign == 0) continue;
    if (last != 0 && sign != last) ++changes;
    last = sign;
  }
  return changes;
}

// de Casteljau at 1/2: the left half's coefficients replace `b`, the right
// half's go to `right`. Only the n + 1 coefficients in use are touched.
void SplitHalf(RayCoefficients& b, int n, RayCoefficients& right) {
  double work[kMaxRayDegree + 1] = {};
  for (int i = 0; i <= n; ++i) work[i] = b[i];
  right[n] = work[n];
  for (int level = 1; level <= n; ++level) {
    for (int i = 0; i <= n - level; ++i) work[i] = 0.5 * (work[i] + work[i + 1]);
    b[level] = work[0];
    right[n - level] = work[n - level];
  }
}

// The simple root of the polynomial in [from, to], where it changes sign
// once (the value at `from` has sign `fromSign`): regula falsi with the
// Illinois rule (an end kept twice has its value halved, so both ends
// close in), a bisection step whenever a step left the bracket wider than
// half of what it was, down to kRootTolerance / 64. Some six evaluations
// where bisection takes twenty.
double Refine(const RayCoefficients& power, int n, double from, double to, int fromSign) {
  constexpr double kWidth = kRootTolerance / 64.0;
  double low = EvaluatePower(power, n, from);
  double high = EvaluatePower(power, n, to);
  if (low == 0.0) return from;
  // The ends' values must carry the signs the Bernstein ends promised;
  // otherwise plain bisection on the signs alone.
  const bool signsHold =
      (low > 0.0) == (fromSign > 0) && (high > 0.0) != (fromSign > 0) && high != 0.0;
  bool falsi = signsHold;
  int kept = 0;  // -1: `from` kept by the last step, +1: `to` kept
  double before = to - from;
  for (int step = 0; step < 200 && to - from > kWidth; ++step) {
    double middle = 0.5 * (from + to);
    if (falsi) {
      const double guess = from - low * (to - from) / (high - low);
      if (guess > from && guess < to) middle = guess;
    }
    const double v = EvaluatePower(power, n, middle);
    if (v == 0.0) return middle;
    if ((v > 0.0) == (fromSign > 0)) {
      from = middle;
      low = v;
      if (kept == 1) high *= 0.5;
      kept = 1;
    } else {
      to = middle;
      high = v;
      if (kept == -1) low *= 0.5;
      kept = -1;
    }
    // Alternate: a step that did not halve the bracket makes the next one
    // a bisection.
    const double width = to - from;
    falsi = signsHold && width <= 0.5 * before * (1.0 + 1e-9);
    before = width;
  }
  return from;
}

}  // namespace

void ToBernstein(const RayCoefficients& power, int n, FirstRootScratch& scratch,
                 RayCoefficients& bernstein) {
  if (scratch.TableDegree != n) {
    // C(i, j) / C(n, j) built from Pascal's triangle in doubles (exact for
    // n <= 32, where every binomial coefficient is below 2^53).
    double binomial[kMaxRayDegree + 1][kMaxRayDegree + 1] = {};
    for (int i = 0; i <= n; ++i) {
      binomial[i][0] = 1.0;
      for (int j = 1; j <= i; ++j) binomial[i][j] = binomial[i - 1][j - 1] + binomial[i - 1][j];
    }
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j <= i; ++j) scratch.Ratio[i][j] = binomial[i][j] / binomial[n][j];
    }
    scratch.TableDegree = n;
  }
  for (int i = 0; i <= n; ++i) {
    double sum = 0.0;
    for (int j = 0; j <= i; ++j) sum += scratch.Ratio[i][j] * power[j];
    bernstein[i] = sum;
  }
}

std::optional<double> FirstRoot(const RayCoefficients& power, int n, FirstRootScratch& scratch,
                                RootCheck check) {
  // The band of doubt: coefficients within it may be zero for all that the
  // rounding in building the polynomial and in subdividing it can tell. A
  // double root (F = g², a touching ray) leaves the computed polynomial a
  // hair above or below zero; the band keeps such a piece from being
  // thrown away.
  double scale = 0.0;
  for (int j = 0; j <= n; ++j) scale += std::fabs(power[j]);
  const double doubt = kDoubtShare * scale;
  const double quiet = kQuietShare * scale;

  using Piece = FirstRootScratch::Piece;
  int waiting = 0;
  Piece& current = scratch.Current;
  current.From = 0.0;
  current.To = 1.0;
  ToBernstein(power, n, scratch, current.Bernstein);
  for (;;) {
    const RayCoefficients& b = current.Bernstein;
    if (b[0] == 0.0) return current.From;  // a root at the piece's left end
    bool above = true;
    bool below = true;
    bool small = true;
    for (int i = 0; i <= n; ++i) {
      above = above && b[i] > doubt;
      below = below && b[i] < -doubt;
      small = small && std::fabs(b[i]) <= quiet;
    }
    const bool endsDiffer = (b[0] > doubt && b[n] < -doubt) || (b[0] < -doubt && b[n] > doubt);
    const bool simple = endsDiffer && SignChanges(b, n) == 1;
    const bool narrow = current.To - current.From < kRootTolerance ||
                        waiting == static_cast<int>(scratch.Waiting.size());
    if (!above && !below && !simple && (small || narrow) && check(current.From, current.To)) {
      above = true;  // no root here after all
    }
    if (above || below) {
      if (waiting == 0) return std::nullopt;
      const Piece& next = scratch.Waiting[--waiting];
      current.From = next.From;
      current.To = next.To;
      for (int i = 0; i <= n; ++i) current.Bernstein[i] = next.Bernstein[i];
      continue;
    }
    if (simple) return Refine(power, n, current.From, current.To, b[0] > 0.0 ? 1 : -1);
    if (narrow) return current.From;
    Piece& right = scratch.Waiting[waiting++];
    const double middle = 0.5 * (current.From + current.To);
    right.From = middle;
    right.To = current.To;
    SplitHalf(current.Bernstein, n, right.Bernstein);
    current.To = middle;
  }
}

}  // namespace isoshade
