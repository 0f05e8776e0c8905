#include "trace/ray_intervals.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/evaluate_postfix.h"
#include "formula/variables.h"
#include "formula/walk_postfix.h"
#include "formula/whole_number.h"

namespace isoshade {

namespace {

// Bounds beyond this are not given: no sum or product of two reaches
// infinity, and the evaluator's overflow test cannot fire inside them.
// A range beyond it whose widened ends are still finite is kept as Large:
// the walk goes on with it, and only a final range that leaves out 0 is
// used (the piece holds no root: every value the evaluator computes there
// is finite and inside it); anything else is MayFail, as without it.
constexpr double kBoundLimit = 1e150;
// The evaluator's threshold for divisors, logarithms and power bases.
constexpr double kEpsilon = 1e-15;
constexpr double kLargest = std::numeric_limits<double>::max();
// Outward widening after every operation: some twenty units in the last
// place (the library's functions are within one or two), and an absolute
// part for bounds near 0.
constexpr double kRelativeWidening = 4.5e-15;
constexpr double kAbsoluteWidening = 1e-300;
constexpr double kPi = std::numbers::pi;
// How far below the footprint a piece that may touch the surface is split.
constexpr double kTouchShare = 1.0 / 256.0;
// The pieces one ray may look at. A ray through the gallery's scenes looks
// at a few hundred at most; one that comes near F = 0 along its whole
// length, or where F cannot be bounded but has no sign change, would
// split every piece down to the footprint (millions where the footprint
// is small) and is stopped here.
constexpr int kPieceBudget = 1000;

enum class Outcome { Ok, MayFail, Fails };

RangeEntry Exact(double v) { return RangeEntry{v, v, 0.0, 0.0, true, !(v < 0.0), true}; }

// Widens [low, high] outward; MayFail when it leaves the finite doubles,
// Large beyond kBoundLimit.
Outcome Set(double low, double high, bool notNegative, RangeEntry& out) {
  out.Large = !(std::fabs(low) <= kBoundLimit && std::fabs(high) <= kBoundLimit);
  out.Low = low - (std::fabs(low) * kRelativeWidening + kAbsoluteWidening);
  out.High = high + (std::fabs(high) * kRelativeWidening + kAbsoluteWidening);
  if (out.Large && !(std::fabs(out.Low) <= kLargest && std::fabs(out.High) <= kLargest)) {
    return Outcome::MayFail;
  }
  if (notNegative) out.Low = std::max(out.Low, 0.0);
  out.NotNegative = notNegative;
  out.Exact = false;
  return Outcome::Ok;
}

// The derivative range [low, high], widened; unknown when not finite or
// too large.
void SetDerivative(double low, double high, RangeEntry& out) {
  if (!(std::fabs(low) <= kBoundLimit && std::fabs(high) <= kBoundLimit)) {
    out.DerivativeKnown = false;
    return;
  }
  out.DLow = low - (std::fabs(low) * kRelativeWidening + kAbsoluteWidening);
  out.DHigh = high + (std::fabs(high) * kRelativeWidening + kAbsoluteWidening);
  out.DerivativeKnown = true;
}

void Product(double aLow, double aHigh, double bLow, double bHigh, double& low, double& high) {
  const double p1 = aLow * bLow;
  const double p2 = aLow * bHigh;
  const double p3 = aHigh * bLow;
  const double p4 = aHigh * bHigh;
  low = std::min(std::min(p1, p2), std::min(p3, p4));
  high = std::max(std::max(p1, p2), std::max(p3, p4));
}

// The range of the reciprocal of [low, high], which lies on one side of 0.
void Reciprocal(double low, double high, double& rLow, double& rHigh) {
  rLow = 1.0 / high;
  rHigh = 1.0 / low;
}

// Derivative of out = g(a) with g'(a) in [gLow, gHigh]: g'(a) * a'.
void Chain(const RangeEntry& a, double gLow, double gHigh, RangeEntry& out) {
  if (!a.DerivativeKnown) {
    out.DerivativeKnown = false;
    return;
  }
  double low, high;
  Product(gLow, gHigh, a.DLow, a.DHigh, low, high);
  SetDerivative(low, high, out);
}

// Where [low, high] holds 0 after widening too.
bool HoldsZero(double low, double high) { return low <= 0.0 && high >= 0.0; }

// sin and cos over [low, high]: the values at the ends, and ±1 where a
// peak or trough lies in the range (tested with a margin, so one just
// outside counts). The sine and cosine of one argument come from one
// library call (the compiler pairs them).
struct SineCosine {
  double SinLow, SinHigh, CosLow, CosHigh;
};

SineCosine SineCosineRange(double low, double high) {
  if (high - low >= 2.0 * kPi) return SineCosine{-1.0, 1.0, -1.0, 1.0};
  const double sa = std::sin(low), ca = std::cos(low);
  const double sb = std::sin(high), cb = std::cos(high);
  SineCosine r{std::min(sa, sb), std::max(sa, sb), std::min(ca, cb), std::max(ca, cb)};
  const double margin = 1e-9 * (1.0 + std::fabs(low) + std::fabs(high));
  // Whether offset + 2 k pi lies in the range for some whole k.
  const auto holds = [&](double offset) {
    const double k = std::ceil((low - margin - offset) / (2.0 * kPi));
    return offset + 2.0 * kPi * k <= high + margin;
  };
  if (holds(kPi / 2.0)) r.SinHigh = 1.0;
  if (holds(-kPi / 2.0)) r.SinLow = -1.0;
  if (holds(0.0)) r.CosHigh = 1.0;
  if (holds(kPi)) r.CosLow = -1.0;
  return r;
}

// The sine and cosine ranges already found in one run of the program, by
// argument range: cos(x) twice, or sin(x) beside cos(x), costs the library
// calls once. Arguments match bit for bit, so a range found again is the
// one computed again.
struct SineCache {
  static constexpr int kSize = 8;
  int Count = 0;
  std::uint64_t Low[kSize], High[kSize];
  SineCosine Found[kSize];

  SineCosine Range(double low, double high) {
    const std::uint64_t l = std::bit_cast<std::uint64_t>(low);
    const std::uint64_t h = std::bit_cast<std::uint64_t>(high);
    for (int i = 0; i < Count; ++i) {
      if (Low[i] == l && High[i] == h) return Found[i];
    }
    const SineCosine r = SineCosineRange(low, high);
    if (Count < kSize) {
      Low[Count] = l;
      High[Count] = h;
      Found[Count++] = r;
    }
    return r;
  }
};

// x^n for n >= 0: by repeated multiplication up to 8 factors, std::pow
// beyond (the caller widens by n units in the last place for the rounding
// here and in the evaluator's own product of n factors).
double WholePower(double x, std::int32_t n) {
  if (n > 8) return std::pow(x, n);
  double product = 1.0;
  for (std::int32_t i = 0; i < n; ++i) product *= x;
  return product;
}

Outcome PowerRange(const RangeEntry& a, const RangeEntry& b, RangeEntry& out) {
  if (!b.Exact) {
    // exp(b ln a) needs a base above the threshold.
    if (a.High < kEpsilon) return Outcome::Fails;
    if (!(a.Low >= kEpsilon * 2.0)) return Outcome::MayFail;
    double lnLow = std::log(a.Low), lnHigh = std::log(a.High);
    double low, high;
    Product(b.Low, b.High, lnLow, lnHigh, low, high);
    if (!(high <= 700.0)) return Outcome::MayFail;
    out.DerivativeKnown = false;
    return Set(std::exp(low), std::exp(high), true, out);
  }
  const double e = b.Low;
  if (e == 0.0) {
    out = Exact(1.0);
    return Outcome::Ok;
  }
  const WholeNumber k = TestWholeNumber(e);
  if (!k.InRange) return Outcome::Fails;
  if (k.Whole) {
    const std::int32_t n = k.Value < 0 ? -k.Value : k.Value;
    const bool even = n % 2 == 0;
    double low, high;
    const double smallest =
        HoldsZero(a.Low, a.High) ? 0.0 : std::min(std::fabs(a.Low), std::fabs(a.High));
    const double largest = std::max(std::fabs(a.Low), std::fabs(a.High));
    if (even) {
      low = WholePower(smallest, n);
      high = WholePower(largest, n);
    } else {
      low = WholePower(a.Low, n);
      high = WholePower(a.High, n);
    }
    const double roundings = 2.5e-16 * static_cast<double>(n);
    low -= std::fabs(low) * roundings;
    high += std::fabs(high) * roundings;
    // The derivative k a^(k-1) a' from the range of a^(k-1).
    if (k.Value > 0) {
      double dLow, dHigh;
      const std::int32_t m = n - 1;
      double pLow, pHigh;
      if (m == 0) {
        pLow = pHigh = 1.0;
      } else if (m % 2 == 0) {
        pLow = WholePower(smallest, m);
        pHigh = WholePower(largest, m);
      } else {
        pLow = WholePower(a.Low, m);
        pHigh = WholePower(a.High, m);
      }
      dLow = static_cast<double>(n) * pLow;
      dHigh = static_cast<double>(n) * pHigh;
      const Outcome o = Set(low, high, even || a.NotNegative, out);
      if (o != Outcome::Ok) return o;
      Chain(a, dLow, dHigh, out);
      return Outcome::Ok;
    }
    // A negative exponent: 1 / a^n, the base kept away from the threshold.
    if (std::fabs(a.Low) < kEpsilon && std::fabs(a.High) < kEpsilon) return Outcome::Fails;
    if (!(a.Low >= 2.0 * kEpsilon || a.High <= -2.0 * kEpsilon)) return Outcome::MayFail;
    if (!(std::fabs(low) > 1e-280 && std::fabs(high) > 1e-280)) return Outcome::MayFail;
    const double first = 1.0 / low;
    const double second = 1.0 / high;
    out.DerivativeKnown = false;
    return Set(std::min(first, second), std::max(first, second), even || a.NotNegative, out);
  }
  // A fractional constant exponent: exp(e ln a), monotone in a > threshold.
  if (a.High < kEpsilon) return Outcome::Fails;
  if (!(a.Low >= 2.0 * kEpsilon)) return Outcome::MayFail;
  const double first = std::pow(a.Low, e);
  const double second = std::pow(a.High, e);
  const double low = std::min(first, second), high = std::max(first, second);
  // d/da a^e = e a^(e-1), monotone in a.
  const double g1 = e * std::pow(a.Low, e - 1.0);
  const double g2 = e * std::pow(a.High, e - 1.0);
  const Outcome o = Set(low, high, true, out);
  if (o != Outcome::Ok) return o;
  Chain(a, std::min(g1, g2), std::max(g1, g2), out);
  return Outcome::Ok;
}

Outcome BinaryRange(std::uint8_t c, const RangeEntry& a, const RangeEntry& b, RangeEntry& out) {
  if (a.Exact && b.Exact) {
    double v;
    if (!ApplyBinaryItem(c, a.Low, b.Low, v).empty()) return Outcome::Fails;
    out = Exact(v);
    out.Large = !(std::fabs(v) <= kBoundLimit);
    return Outcome::Ok;
  }
  const bool known = a.DerivativeKnown && b.DerivativeKnown;
  switch (c) {
    case '+': {
      const Outcome o = Set(a.Low + b.Low, a.High + b.High, a.NotNegative && b.NotNegative, out);
      if (o == Outcome::Ok) {
        if (known) {
          SetDerivative(a.DLow + b.DLow, a.DHigh + b.DHigh, out);
        } else {
          out.DerivativeKnown = false;
        }
      }
      return o;
    }
    case '-': {
      const double dLow = a.DLow - b.DHigh, dHigh = a.DHigh - b.DLow;
      const Outcome o = Set(a.Low - b.High, a.High - b.Low, false, out);
      if (o == Outcome::Ok) {
        if (known) {
          SetDerivative(dLow, dHigh, out);
        } else {
          out.DerivativeKnown = false;
        }
      }
      return o;
    }
    case '*': {
      double low, high, d1Low, d1High, d2Low, d2High;
      Product(a.Low, a.High, b.Low, b.High, low, high);
      Product(a.DLow, a.DHigh, b.Low, b.High, d1Low, d1High);
      Product(a.Low, a.High, b.DLow, b.DHigh, d2Low, d2High);
      const Outcome o = Set(low, high, a.NotNegative && b.NotNegative, out);
      if (o == Outcome::Ok) {
        if (known) {
          SetDerivative(d1Low + d2Low, d1High + d2High, out);
        } else {
          out.DerivativeKnown = false;
        }
      }
      return o;
    }
    case '/': {
      if (std::fabs(b.Low) < kEpsilon && std::fabs(b.High) < kEpsilon) return Outcome::Fails;
      if (!(b.Low >= 2.0 * kEpsilon || b.High <= -2.0 * kEpsilon)) return Outcome::MayFail;
      double rLow, rHigh, low, high;
      Reciprocal(b.Low, b.High, rLow, rHigh);
      Product(a.Low, a.High, rLow, rHigh, low, high);
      // (a' - q b') / b with q = a / b.
      double qbLow, qbHigh, dLow, dHigh;
      Product(low, high, b.DLow, b.DHigh, qbLow, qbHigh);
      Product(a.DLow - qbHigh, a.DHigh - qbLow, rLow, rHigh, dLow, dHigh);
      const Outcome o = Set(low, high, a.NotNegative && b.NotNegative, out);
      if (o == Outcome::Ok) {
        if (known) {
          SetDerivative(dLow, dHigh, out);
        } else {
          out.DerivativeKnown = false;
        }
      }
      return o;
    }
    default:
      return PowerRange(a, b, out);
  }
}

Outcome UnaryRange(std::uint8_t c, const RangeEntry& a, RangeEntry& out, SineCache& sines) {
  if (a.Exact) {
    double v;
    if (!ApplyUnaryItem(c, a.Low, v).empty()) return Outcome::Fails;
    out = Exact(v);
    out.Large = !(std::fabs(v) <= kBoundLimit);
    return Outcome::Ok;
  }
  const RangeEntry x = a;
  Outcome o = Outcome::Ok;
  switch (c) {
    case code::kSignChange:
      o = Set(-x.High, -x.Low, false, out);
      if (o == Outcome::Ok) Chain(x, -1.0, -1.0, out);
      return o;
    case code::kSin:
    case code::kCos: {
      const SineCosine r = sines.Range(x.Low, x.High);
      const bool sine = c == code::kSin;
      const double low = sine ? r.SinLow : r.CosLow;
      const double high = sine ? r.SinHigh : r.CosHigh;
      // d sin = cos, d cos = -sin.
      const double dLow = sine ? r.CosLow : -r.SinHigh;
      const double dHigh = sine ? r.CosHigh : -r.SinLow;
      // The library's sin and cos are within an ulp or two: widen by far
      // more than that.
      const double slack = 1e-12 * (1.0 + std::fabs(x.Low) + std::fabs(x.High));
      o = Set(std::max(low - slack, -1.0), std::min(high + slack, 1.0), false, out);
      if (o == Outcome::Ok) Chain(x, dLow - slack, dHigh + slack, out);
      return o;
    }
    case code::kExp: {
      if (!(x.High <= 700.0)) return Outcome::MayFail;
      const double low = std::exp(x.Low), high = std::exp(x.High);
      o = Set(low, high, true, out);
      if (o == Outcome::Ok) Chain(x, low, high, out);
      return o;
    }
    case code::kLn: {
      if (x.High < kEpsilon) return Outcome::Fails;
      if (!(x.Low >= 2.0 * kEpsilon)) return Outcome::MayFail;
      o = Set(std::log(x.Low), std::log(x.High), false, out);
      if (o == Outcome::Ok) Chain(x, 1.0 / x.High, 1.0 / x.Low, out);
      return o;
    }
    case code::kArctan: {
      o = Set(std::atan(x.Low), std::atan(x.High), false, out);
      if (o == Outcome::Ok) {
        const double smallest =
            HoldsZero(x.Low, x.High) ? 0.0 : std::min(std::fabs(x.Low), std::fabs(x.High));
        const double largest = std::max(std::fabs(x.Low), std::fabs(x.High));
        Chain(x, 1.0 / (1.0 + largest * largest), 1.0 / (1.0 + smallest * smallest), out);
      }
      return o;
    }
    case code::kTan: {
      // Monotone between poles at pi/2 + k pi; a range near a pole is not
      // bounded (the evaluator also fails where |cos| < 1e-15).
      const double margin = 1e-9 * (1.0 + std::fabs(x.Low) + std::fabs(x.High));
      const double kLow = std::floor((x.Low - margin - kPi / 2.0) / kPi);
      const double kHigh = std::floor((x.High + margin - kPi / 2.0) / kPi);
      if (kLow != kHigh) return Outcome::MayFail;
      const double low = std::sin(x.Low) / std::cos(x.Low);
      const double high = std::sin(x.High) / std::cos(x.High);
      if (!(low <= high)) return Outcome::MayFail;
      o = Set(low, high, false, out);
      if (o == Outcome::Ok) {
        const double smallest =
            HoldsZero(low, high) ? 0.0 : std::min(std::fabs(low), std::fabs(high));
        const double largest = std::max(std::fabs(low), std::fabs(high));
        Chain(x, 1.0 + smallest * smallest, 1.0 + largest * largest, out);
      }
      return o;
    }
    case code::kSqr: {
      RangeEntry two = Exact(2.0);
      return PowerRange(x, two, out);
    }
    case code::kSqrt: {
      if (x.High < 0.0) return Outcome::Fails;
      if (x.Low < 0.0 && !x.NotNegative) return Outcome::MayFail;
      const double low = std::sqrt(std::max(x.Low, 0.0)), high = std::sqrt(x.High);
      o = Set(low, high, true, out);
      if (o != Outcome::Ok) return o;
      if (low > 0.0) {
        Chain(x, 0.5 / high, 0.5 / low, out);
      } else {
        out.DerivativeKnown = false;
      }
      return o;
    }
    case code::kAbs: {
      const double smallest =
          HoldsZero(x.Low, x.High) ? 0.0 : std::min(std::fabs(x.Low), std::fabs(x.High));
      o = Set(smallest, std::max(std::fabs(x.Low), std::fabs(x.High)), true, out);
      if (o != Outcome::Ok) return o;
      if (x.Low > 0.0) {
        Chain(x, 1.0, 1.0, out);
      } else if (x.High < 0.0) {
        Chain(x, -1.0, -1.0, out);
      } else {
        Chain(x, -1.0, 1.0, out);
      }
      return o;
    }
    case code::kArcsin:
    case code::kArccos: {
      if (x.Low > 1.0 || x.High < -1.0) return Outcome::Fails;
      if (!(x.Low >= -1.0 && x.High <= 1.0)) return Outcome::MayFail;
      const double a1 = std::asin(x.Low), a2 = std::asin(x.High);
      const double half = kPi / 2.0;
      o = c == code::kArcsin ? Set(a1, a2, false, out) : Set(half - a2, half - a1, true, out);
      if (o != Outcome::Ok) return o;
      const double largest = std::max(std::fabs(x.Low), std::fabs(x.High));
      if (largest < 1.0) {
        const double smallest =
            HoldsZero(x.Low, x.High) ? 0.0 : std::min(std::fabs(x.Low), std::fabs(x.High));
        const double gLow = 1.0 / std::sqrt(1.0 - smallest * smallest);
        const double gHigh = 1.0 / std::sqrt(1.0 - largest * largest);
        if (c == code::kArcsin) {
          Chain(x, gLow, gHigh, out);
        } else {
          Chain(x, -gHigh, -gLow, out);
        }
      } else {
        out.DerivativeKnown = false;
      }
      return o;
    }
    default:  // the factorial of a varying argument
      return Outcome::MayFail;
  }
}

RangeEntry Linear(double at, double along, double from, double to) {
  const double a = at + from * along;
  const double b = at + to * along;
  RangeEntry r{};
  Set(std::min(a, b), std::max(a, b), false, r);
  r.DLow = along;
  r.DHigh = along;
  r.DerivativeKnown = true;
  return r;
}

Evaluation PointValue(const PostfixProgram& program, const Vector3D& start, const Vector3D& span,
                      double s, const FormulaParameters& parameters) {
  const Vector3D point{start.X + s * span.X, start.Y + s * span.Y, start.Z + s * span.Z};
  return EvaluatePostfix(program, parameters, point);
}

// The simple root between from and to, where F has the sign `fromSign` at
// from and the other at to: bisection on the evaluator's values down to
// `width`. A failing point ends it at the bracket's left end. With the
// ends' values (`low`, `high`, where F was bounded over the piece, so no
// pole lies between), regula falsi with the Illinois rule instead. Its
// guesses close in on the root from one side while the bracket stays wide,
// so each guess is moved by half the width towards the end kept last:
// once a guess lies within that of the root, the point lands on the far
// side and the next one on the near side, and the bracket is within the
// width. Where three steps did not halve the bracket, a bisection step.
// Some five to seven evaluations where bisection takes fifteen.
double Refine(const PostfixProgram& program, const Vector3D& start, const Vector3D& span,
              double from, double to, bool fromPositive, double width,
              const FormulaParameters& parameters, bool falsi = false, double low = 0.0,
              double high = 0.0) {
  const bool signsHold = falsi && (low > 0.0) == fromPositive && (high > 0.0) != fromPositive &&
                         low != 0.0 && high != 0.0;
  bool useFalsi = signsHold;
  int kept = 0;  // +1: `to` kept by the last step, -1: `from` kept
  double stepsBefore = to - from;
  for (int i = 0; i < 60 && to - from > width; ++i) {
    double middle = 0.5 * (from + to);
    if (useFalsi) {
      const double guess = from - low * (to - from) / (high - low);
      const double moved = guess + 0.5 * width * kept;
      if (moved > from && moved < to) {
        middle = moved;
      } else if (guess > from && guess < to) {
        middle = guess;
      }
    }
    const Evaluation e = PointValue(program, start, span, middle, parameters);
    if (!e.Message.empty()) break;
    if (e.Value == 0.0) return middle;
    if ((e.Value > 0.0) == fromPositive) {
      from = middle;
      low = e.Value;
      if (kept == 1) high *= 0.5;
      kept = 1;
    } else {
      to = middle;
      high = e.Value;
      if (kept == -1) low *= 0.5;
      kept = -1;
    }
    // A bisection step where three steps did not halve the bracket.
    if (i % 3 == 2) {
      const double now = to - from;
      useFalsi = signsHold && now <= 0.5 * stepsBefore * (1.0 + 1e-9);
      stepsBefore = now;
    } else {
      useFalsi = signsHold;
    }
  }
  return from;
}

}  // namespace

namespace {

// Ranges with their derivative along the segment, one per stack entry, for
// the walk; the outcome that stopped a run is kept, and whether a range
// on the way was Large.
struct PieceArithmetic {
  // The cache's entries are left unwritten: only its count is read first.
  PieceArithmetic(RangeEntry* stack, const RangeEntry& x, const RangeEntry& y, const RangeEntry& z)
      : Stack(stack), X(x), Y(y), Z(z) {}

  RangeEntry* Stack;
  const RangeEntry& X;
  const RangeEntry& Y;
  const RangeEntry& Z;
  SineCache Sines;
  Outcome Stop = Outcome::Ok;
  bool SawLarge = false;

  bool Constant(int i, double v) {
    Stack[i] = Exact(v);
    return true;
  }
  bool Coordinate(int i, int axis) {
    Stack[i] = axis == 0 ? X : (axis == 1 ? Y : Z);
    SawLarge = SawLarge || Stack[i].Large;
    return true;
  }
  bool Binary(std::uint8_t c, int a, int b) {
    const RangeEntry left = Stack[a];
    const RangeEntry right = Stack[b];
    return Going(BinaryRange(c, left, right, Stack[a]), Stack[a]);
  }
  bool Unary(std::uint8_t c, int i) {
    return Going(UnaryRange(c, RangeEntry(Stack[i]), Stack[i], Sines), Stack[i]);
  }
  bool Going(Outcome o, const RangeEntry& out) {
    Stop = o;
    SawLarge = SawLarge || (o == Outcome::Ok && out.Large);
    return o == Outcome::Ok;
  }
};

// Runs the program with x, y and z ranging over the given entries.
PieceBounds BoundRanges(const PostfixProgram& program, const RangeEntry& x, const RangeEntry& y,
                        const RangeEntry& z, RayIntervalScratch& scratch) {
  PieceBounds bounds;
  PieceArithmetic on(scratch.Stack.data(), x, y, z);
  const WalkEnd end = WalkPostfix(program, variable::ParametersOf(scratch.Point), on);
  if (on.SawLarge) {
    // Beyond kBoundLimit only a range that leaves out 0 is told; any
    // other outcome is MayFail, as if the walk had stopped at the first
    // Large range.
    const RangeEntry& r = on.Stack[0];
    if (end == WalkEnd::One && (r.Low > 0.0 || r.High < 0.0)) {
      bounds.Status = PieceStatus::Bounded;
      bounds.Low = r.Low;
      bounds.High = r.High;
    }
    return bounds;
  }
  if (end == WalkEnd::Stopped && on.Stop == Outcome::Fails) bounds.Status = PieceStatus::Fails;
  if (end != WalkEnd::One) return bounds;
  const RangeEntry& r = on.Stack[0];
  bounds.Status = PieceStatus::Bounded;
  bounds.Low = r.Low;
  bounds.High = r.High;
  bounds.DerivativeKnown = r.DerivativeKnown && !r.Exact;
  bounds.DLow = r.DLow;
  bounds.DHigh = r.DHigh;
  if (r.Exact) {
    bounds.DerivativeKnown = true;
    bounds.DLow = bounds.DHigh = 0.0;
  }
  return bounds;
}

// [low, high], widened as every bound is, without a derivative.
RangeEntry Across(double low, double high) {
  RangeEntry r{};
  Set(low, high, false, r);
  r.DerivativeKnown = false;
  return r;
}

}  // namespace

PieceBounds BoundPiece(const PostfixProgram& program, const Vector3D& start, const Vector3D& span,
                       double from, double to, RayIntervalScratch& scratch) {
  return BoundRanges(program, Linear(start.X, span.X, from, to), Linear(start.Y, span.Y, from, to),
                     Linear(start.Z, span.Z, from, to), scratch);
}

PieceBounds BoundBox(const PostfixProgram& program, const double low[3], const double high[3],
                     RayIntervalScratch& scratch) {
  return BoundRanges(program, Across(low[0], high[0]), Across(low[1], high[1]),
                     Across(low[2], high[2]), scratch);
}

IntervalHit FirstRootByIntervals(const PostfixProgram& program, const Vector3D& start,
                                 const Vector3D& span, double nearWidth, double farWidth,
                                 RayIntervalScratch& scratch) {
  IntervalHit hit;
  const FormulaParameters parameters = variable::ParametersOf(scratch.Point);
  auto& waiting = scratch.Waiting;
  int count = 0;
  const int maxDepth = static_cast<int>(waiting.size()) - 2;
  waiting[count++] = {0.0, 1.0, 0};
  auto fail = [&](std::string_view message) {
    if (hit.Failure.empty()) hit.Failure = message;
  };
  // Which of the piece's ends holds a zero or a sign change; false with a
  // failure noted when F fails at an end.
  struct Ends {
    bool Evaluated;
    double From, To;
  };
  auto ends = [&](double from, double to) {
    const Evaluation a = PointValue(program, start, span, from, parameters);
    if (!a.Message.empty()) {
      fail(a.Message);
      return Ends{false, 0.0, 0.0};
    }
    const Evaluation b = PointValue(program, start, span, to, parameters);
    if (!b.Message.empty()) {
      fail(b.Message);
      return Ends{false, 0.0, 0.0};
    }
    return Ends{true, a.Value, b.Value};
  };
  int looked = 0;
  while (count > 0) {
    const auto piece = waiting[--count];
    const double from = piece.From;
    const double to = piece.To;
    const double width = to - from;
    const double footprint = nearWidth + from * (farWidth - nearWidth);
    // Out of budget, the pieces still waiting (at most one per level) are
    // decided at their width as the finest pieces are: a sign change is
    // still refined, a piece whose enclosure holds 0 is a hit at its left
    // end (no root the search could have found is lost; at worst a place
    // where F only comes near 0 is drawn), one where F could not be
    // bounded and keeps its sign is no surface. The ray is Undecided.
    if (++looked > kPieceBudget) hit.Undecided = true;
    const bool smallest = width <= footprint || piece.Depth >= maxDepth || hit.Undecided;
    // A piece that keeps 0 in its enclosure without a sign change is split
    // on below the footprint: a ray that only comes near the surface is
    // told from one that touches it once the centred form, whose spread
    // shrinks with the square of the width near a minimum, leaves 0 out.
    const bool finest =
        width <= footprint * kTouchShare || piece.Depth >= maxDepth || hit.Undecided;
    const PieceBounds b = BoundPiece(program, start, span, from, to, scratch);
    if (b.Status == PieceStatus::Fails) {
      // Fails everywhere here: no surface. Tell why from one point.
      const Evaluation e = PointValue(program, start, span, from, parameters);
      fail(e.Message.empty() ? std::string_view("") : e.Message);
      continue;
    }
    bool holdsZero = true;
    if (b.Status == PieceStatus::Bounded) {
      if (b.Low > 0.0 || b.High < 0.0) continue;
      const bool monotone = b.DerivativeKnown && (b.DLow > 0.0 || b.DHigh < 0.0);
      if (monotone) {
        // At most one root: it is here exactly when the ends' signs differ.
        const Ends e = ends(from, to);
        if (e.Evaluated) {
          if (e.From == 0.0) return hit.Hit = true, hit.S = from, hit;
          if ((e.From > 0.0) != (e.To > 0.0) || e.To == 0.0) {
            hit.Hit = true;
            hit.S = Refine(program, start, span, from, to, e.From > 0.0, footprint / 256.0,
                           parameters, true, e.From, e.To);
            return hit;
          }
          continue;
        }
      }
      if (b.DerivativeKnown) {
        // The centred form F(m) + F'(T) (T - m) bounds much tighter than
        // the natural extension once a piece is small, and costs one
        // point evaluation: tried on every piece, it discards pieces
        // levels earlier.
        const double middle = 0.5 * (from + to);
        const Evaluation m = PointValue(program, start, span, middle, parameters);
        if (m.Message.empty()) {
          const double half = 0.5 * width * (1.0 + 1e-12);
          const double slope = std::max(std::fabs(b.DLow), std::fabs(b.DHigh));
          const double spread = half * slope * (1.0 + 1e-12) + 1e-300;
          if (m.Value - spread > 0.0 || m.Value + spread < 0.0) holdsZero = false;
        }
      }
      if (!holdsZero) continue;
    }
    if (smallest) {
      const Ends e = ends(from, to);
      if (!e.Evaluated) continue;
      if (e.From == 0.0) return hit.Hit = true, hit.S = from, hit;
      if ((e.From > 0.0) != (e.To > 0.0) || e.To == 0.0) {
        const double s = Refine(program, start, span, from, to, e.From > 0.0, footprint / 256.0,
                                parameters, b.Status == PieceStatus::Bounded, e.From, e.To);
        // Where F could not be bounded, a sign change may be a pole (1/x)
        // rather than a root: a root's bracket ends nearer zero than the
        // piece's ends, a pole's further from it.
        if (b.Status == PieceStatus::MayFail) {
          const Evaluation near = PointValue(program, start, span, s, parameters);
          if (!near.Message.empty() ||
              !(std::fabs(near.Value) <= std::min(std::fabs(e.From), std::fabs(e.To)))) {
            continue;
          }
        }
        hit.Hit = true;
        hit.S = s;
        return hit;
      }
      if (b.Status != PieceStatus::Bounded) continue;
      if (finest) {
        // 0 in F over the piece without a sign change: a touching ray.
        hit.Hit = true;
        hit.S = from;
        return hit;
      }
    }
    const double middle = 0.5 * (from + to);
    waiting[count++] = {middle, to, piece.Depth + 1};
    waiting[count++] = {from, middle, piece.Depth + 1};
  }
  return hit;
}

}  // namespace isoshade
