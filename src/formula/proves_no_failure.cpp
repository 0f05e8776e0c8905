#include "formula/proves_no_failure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/variables.h"
#include "formula/walk_postfix.h"
#include "formula/whole_number.h"

namespace isoshade {

namespace {

// Bounds further from zero than this are refused, far enough below the
// largest double that no sum or product of two of them can reach infinity.
constexpr double kBoundLimit = 1e150;
// The evaluator's threshold 1e-15, with a margin for the widening.
constexpr double kSafeEpsilon = 2e-15;
// Widening: far more than the few units in the last place that rounding and
// the library functions can add, plus an absolute part for values near 0
// (why the ray's intervals widen less: walk_postfix.h).
constexpr double kRelativeWidening = 1e-12;
constexpr double kAbsoluteWidening = 1e-300;
constexpr double kPi = 3.14159265358979323846;
constexpr std::int32_t kLargestWholePower = 64;

// A set of values one stack entry can take over the box.
struct Range {
  double Low = 0.0;
  double High = 0.0;
  bool Exact = false;        // one value, computed exactly as the evaluator does
  bool NotNegative = false;  // no value is below zero (-0 may occur)
};

Range Point(double v) { return Range{v, v, true, !(v < 0.0)}; }

// Widens [low, high] and checks it stays well inside the doubles.
bool Bounded(double low, double high, bool notNegative, Range& out) {
  if (!(std::fabs(low) <= kBoundLimit && std::fabs(high) <= kBoundLimit)) return false;
  out.Low = low - (std::fabs(low) * kRelativeWidening + kAbsoluteWidening);
  out.High = high + (std::fabs(high) * kRelativeWidening + kAbsoluteWidening);
  out.NotNegative = notNegative;
  if (notNegative) out.Low = std::max(out.Low, 0.0);
  out.Exact = false;
  return true;
}

// The power of a range to a whole exponent 0 < |k| <= kLargestWholePower.
bool WholePower(Range a, std::int32_t k, Range& out) {
  const std::int32_t factors = k < 0 ? -k : k;
  const bool even = factors % 2 == 0;
  double low;
  double high;
  if (even) {
    const double smallest =
        (a.Low <= 0.0 && a.High >= 0.0) ? 0.0 : std::min(std::fabs(a.Low), std::fabs(a.High));
    const double largest = std::max(std::fabs(a.Low), std::fabs(a.High));
    low = std::pow(smallest, factors);
    high = std::pow(largest, factors);
  } else {
    low = std::pow(a.Low, factors);
    high = std::pow(a.High, factors);
  }
  if (k > 0) return Bounded(low, high, even || a.NotNegative, out);
  // 1 / product: the base must keep well away from zero, so that neither
  // the test for a tiny base nor an underflowed product can fire.
  if (!(a.Low > 1e-6 || a.High < -1e-6)) return false;
  if (!(std::fabs(low) > 1e-280 && std::fabs(high) > 1e-280)) return false;
  const double first = 1.0 / low;
  const double second = 1.0 / high;
  return Bounded(std::min(first, second), std::max(first, second), even || a.NotNegative, out);
}

bool PowerRange(Range a, Range b, Range& out) {
  if (!b.Exact) return false;  // a varying exponent: not bounded here
  const double e = b.Low;
  if (e == 0.0) {
    out = Point(1.0);  // exactly 1 whatever the base
    return true;
  }
  const WholeNumber k = TestWholeNumber(e);
  if (!k.InRange) return false;
  if (k.Whole) {
    if (k.Value > kLargestWholePower || k.Value < -kLargestWholePower) return false;
    return WholePower(a, k.Value, out);
  }
  // exp(e·ln a): the base must stay above the threshold; monotone in a.
  if (!(a.Low >= kSafeEpsilon)) return false;
  const double first = std::pow(a.Low, e);
  const double second = std::pow(a.High, e);
  return Bounded(std::min(first, second), std::max(first, second), true, out);
}

// Operands by value: the result may take the place of one of them.
bool BinaryRange(std::uint8_t code, Range a, Range b, Range& out) {
  if (a.Exact && b.Exact) {  // both fixed: the evaluator's own operation
    double v;
    if (!ApplyBinaryItem(code, a.Low, b.Low, v).empty()) return false;
    if (!(std::fabs(v) <= kBoundLimit)) return false;
    out = Point(v);
    return true;
  }
  switch (code) {
    case '+':
      return Bounded(a.Low + b.Low, a.High + b.High, a.NotNegative && b.NotNegative, out);
    case '-':
      return Bounded(a.Low - b.High, a.High - b.Low, false, out);
    case '*':
    case '/': {
      if (code == '/' && !(b.Low >= kSafeEpsilon || b.High <= -kSafeEpsilon)) return false;
      const double c[4] = {code == '*' ? a.Low * b.Low : a.Low / b.Low,
                           code == '*' ? a.Low * b.High : a.Low / b.High,
                           code == '*' ? a.High * b.Low : a.High / b.Low,
                           code == '*' ? a.High * b.High : a.High / b.High};
      return Bounded(std::min({c[0], c[1], c[2], c[3]}), std::max({c[0], c[1], c[2], c[3]}),
                     a.NotNegative && b.NotNegative, out);
    }
    case '^':
      return PowerRange(a, b, out);
    default:
      return false;
  }
}

bool UnaryRange(std::uint8_t code, Range x, Range& out) {
  if (x.Exact) {
    double v;
    if (!ApplyUnaryItem(code, x.Low, v).empty()) return false;
    if (!(std::fabs(v) <= kBoundLimit)) return false;
    out = Point(v);
    return true;
  }
  switch (code) {
    case code::kSignChange:
      return Bounded(-x.High, -x.Low, false, out);
    case code::kSin:
    case code::kCos:
      // The library's sine and cosine never leave [-1, 1].
      out = Range{-1.0, 1.0, false, false};
      return true;
    case code::kExp:
      if (!(x.High <= 300.0)) return false;
      return Bounded(std::exp(x.Low), std::exp(x.High), true, out);
    case code::kLn:
      if (!(x.Low >= kSafeEpsilon)) return false;
      return Bounded(std::log(x.Low), std::log(x.High), false, out);
    case code::kArctan:
      return Bounded(-kPi / 2, kPi / 2, false, out);
    case code::kSqr:
      return WholePower(x, 2, out);
    case code::kSqrt:
      if (x.Low < 0.0) return false;
      return Bounded(std::sqrt(x.Low), std::sqrt(x.High), true, out);
    case code::kAbs: {
      const double smallest =
          (x.Low <= 0.0 && x.High >= 0.0) ? 0.0 : std::min(std::fabs(x.Low), std::fabs(x.High));
      return Bounded(smallest, std::max(std::fabs(x.Low), std::fabs(x.High)), true, out);
    }
    case code::kArcsin:
      if (!(x.Low >= -1.0 && x.High <= 1.0)) return false;
      return Bounded(-kPi / 2, kPi / 2, false, out);
    case code::kArccos:
      if (!(x.Low >= -1.0 && x.High <= 1.0)) return false;
      return Bounded(0.0, kPi, true, out);
    default:  // the tangent and the factorial of a varying argument
      return false;
  }
}

Range CoordinateRange(ValueRange r) {
  if (r.Low == r.High) return Point(r.Low);
  Range range{r.Low, r.High, false, !(r.Low < 0.0)};
  return range;
}

// Ranges, one per stack entry, for the walk; every value pushed must lie
// within the bounds.
struct BoxArithmetic {
  Range* Stack;
  ValueRange X, Y, Z;

  bool Push(int i, Range value) {
    if (!(std::fabs(value.Low) <= kBoundLimit)) return false;
    Stack[i] = value;
    return true;
  }
  bool Constant(int i, double v) { return Push(i, Point(v)); }
  bool Coordinate(int i, int axis) {
    return Push(i, CoordinateRange(axis == 0 ? X : (axis == 1 ? Y : Z)));
  }
  bool Binary(std::uint8_t c, int a, int b) { return BinaryRange(c, Stack[a], Stack[b], Stack[a]); }
  bool Unary(std::uint8_t c, int i) { return UnaryRange(c, Stack[i], Stack[i]); }
};

// Runs the program over the ranges; true with the range of its value in
// `result` when no item can fail anywhere in the box.
bool RunOverRanges(const PostfixProgram& program, const FormulaParameters& parameters, ValueRange x,
                   ValueRange y, ValueRange z, Range& result) noexcept {
  for (const ValueRange r : {x, y, z}) {
    if (!(std::fabs(r.Low) <= kBoundLimit && std::fabs(r.High) <= kBoundLimit && r.Low <= r.High)) {
      return false;
    }
  }
  // Every entry is written before it is read; one stack per thread, so a
  // run does not fill 256 fresh entries each time (the streamed export
  // bounds thousands of boxes).
  thread_local Range stack[kPostfixCapacity];
  BoxArithmetic on{stack, x, y, z};
  if (WalkPostfix(program, parameters, on) != WalkEnd::One) return false;
  result = stack[0];
  return true;
}

}  // namespace

bool ProvesNoFailure(const PostfixProgram& program, const FormulaParameters& parameters,
                     ValueRange x, ValueRange y, ValueRange z) noexcept {
  Range result;
  return RunOverRanges(program, parameters, x, y, z, result);
}

bool BoundsOverBox(const PostfixProgram& program, const FormulaParameters& parameters, ValueRange x,
                   ValueRange y, ValueRange z, ValueRange& value) noexcept {
  Range result;
  if (!RunOverRanges(program, parameters, x, y, z, result)) return false;
  value.Low = result.Low;
  value.High = result.High;
  return true;
}

}  // namespace isoshade
