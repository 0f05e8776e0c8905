#include "trace/first_root.h"

#include <cmath>

namespace isoshade {

namespace {

// The band of doubt around zero, as a share of the sum of the power
// coefficients' magnitudes (a bound of |F| on the segment).
constexpr double kDoubtShare = 1e-12;
// Coefficients all within this share are too small to trust their signs.
constexpr double kQuietShare = 1e3 * kDoubtShare;
// The pieces one search may look at. The gallery's rays look at some 400
// at most (the double sphere's touching rays); coefficients that are noise
// over a long stretch the check cannot exclude would be split down to
// kRootTolerance, a million pieces.
constexpr int kPieceBudget = 4000;

// The degree of the polynomial at hand: a compile-time constant for the
// usual degrees, so that the short loops below unroll, or a run-time one.
// Both run the same operations in the same order and give the same bits.
template <int N>
struct FixedDegree {
  constexpr operator int() const { return N; }
};
struct AnyDegree {
  int Value;
  operator int() const { return Value; }
};

// Sign changes of the coefficients, zeros skipped.
template <class Degree>
int SignChanges(const RayCoefficients& b, Degree degree) {
  const int n = degree;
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
// half's go to `right`. Only the n + 1 coefficients in use are touched. The
// triangle is worked in `right` itself: level L leaves its last entry,
// right[n - L], final, and the levels after it stay to its left.
template <class Degree>
void SplitHalf(RayCoefficients& b, Degree degree, RayCoefficients& right) {
  const int n = degree;
  for (int i = 0; i <= n; ++i) right[i] = b[i];
  for (int level = 1; level <= n; ++level) {
    for (int i = 0; i <= n - level; ++i) right[i] = 0.5 * (right[i] + right[i + 1]);
    b[level] = right[0];
  }
}

template <class Degree>
double Evaluate(const RayCoefficients& power, Degree degree, double s) {
  const int n = degree;
  double v = power[n];
  for (int k = n - 1; k >= 0; --k) v = v * s + power[k];
  return v;
}

// The simple root of the polynomial in [from, to], where it changes sign
// once (the value at `from` has sign `fromSign`): regula falsi with the
// Illinois rule (an end kept twice has its value halved, so both ends
// close in), a bisection step whenever a step left the bracket wider than
// half of what it was, down to kRootTolerance / 64. Some six evaluations
// where bisection takes twenty.
template <class Degree>
double Refine(const RayCoefficients& power, Degree n, double from, double to, int fromSign) {
  constexpr double kWidth = kRootTolerance / 64.0;
  double low = Evaluate(power, n, from);
  double high = Evaluate(power, n, to);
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
    const double v = Evaluate(power, n, middle);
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

// ToBernstein for a degree known at compile time or not.
template <class Degree>
void Convert(const RayCoefficients& power, Degree degree, FirstRootScratch& scratch,
             RayCoefficients& bernstein) {
  const int n = degree;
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

// FirstRoot's search, for a degree known at compile time or not.
template <class Degree>
std::optional<double> Search(const RayCoefficients& power, Degree degree, FirstRootScratch& scratch,
                             RootCheck check) {
  const int n = degree;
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
  Convert(power, degree, scratch, current.Bernstein);
  scratch.Undecided = false;
  int looked = 0;
  for (;;) {
    // Out of budget, every piece left is taken as a narrow one: the check's
    // word or a hit at its left end, so no root is lost; at worst a place
    // where F only comes near 0 is drawn.
    if (++looked > kPieceBudget) scratch.Undecided = true;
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
    const bool simple = endsDiffer && SignChanges(b, degree) == 1;
    const bool narrow = current.To - current.From < kRootTolerance ||
                        waiting == static_cast<int>(scratch.Waiting.size()) || scratch.Undecided;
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
    if (simple) return Refine(power, degree, current.From, current.To, b[0] > 0.0 ? 1 : -1);
    if (narrow) return current.From;
    Piece& right = scratch.Waiting[waiting++];
    const double middle = 0.5 * (current.From + current.To);
    right.From = middle;
    right.To = current.To;
    SplitHalf(current.Bernstein, degree, right.Bernstein);
    current.To = middle;
  }
}

}  // namespace

void ToBernstein(const RayCoefficients& power, int n, FirstRootScratch& scratch,
                 RayCoefficients& bernstein) {
  Convert(power, AnyDegree{n}, scratch, bernstein);
}

std::optional<double> FirstRoot(const RayCoefficients& power, int n, FirstRootScratch& scratch,
                                RootCheck check) {
  switch (n) {
    case 1:
      return Search(power, FixedDegree<1>{}, scratch, check);
    case 2:
      return Search(power, FixedDegree<2>{}, scratch, check);
    case 3:
      return Search(power, FixedDegree<3>{}, scratch, check);
    case 4:
      return Search(power, FixedDegree<4>{}, scratch, check);
    case 5:
      return Search(power, FixedDegree<5>{}, scratch, check);
    case 6:
      return Search(power, FixedDegree<6>{}, scratch, check);
    case 8:
      return Search(power, FixedDegree<8>{}, scratch, check);
    default:
      return Search(power, AnyDegree{n}, scratch, check);
  }
}

}  // namespace isoshade
