#include "formula/evaluate_postfix_row.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/variables.h"
#include "formula/walk_postfix.h"
#include "formula/whole_number.h"

namespace isoshade {

namespace {

constexpr double kEpsilon = 1e-15;

// Tests over a whole row gather their outcome in bit 63 of one integer, so
// that the loops have no branch and the compiler can run them on vectors.
constexpr std::uint64_t kExponentMask = 0x7FF0000000000000u;
constexpr std::uint64_t kExponentUnit = 0x0010000000000000u;
constexpr std::uint64_t kMagnitudeMask = 0x7FFFFFFFFFFFFFFFu;
constexpr std::uint64_t kEpsilonBits = std::bit_cast<std::uint64_t>(kEpsilon);

inline std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Bit 63 set when v is infinite or not a number.
inline std::uint64_t NotFinite(double v) { return (Bits(v) & kExponentMask) + kExponentUnit; }

// Bit 63 set when |v| < 1e-15; magnitudes order like their bit patterns, and
// a NaN's lies above every number's, so it is not tiny (as fabs(v) < 1e-15).
inline std::uint64_t Tiny(double v) { return (Bits(v) & kMagnitudeMask) - kEpsilonBits; }

// Bit 63 set when v is +0 or -0.
inline std::uint64_t Zero(double v) { return (Bits(v) & kMagnitudeMask) - 1u; }

inline bool Clean(std::uint64_t flags) { return (flags >> 63) == 0; }

// Whole exponents up to this size are multiplied out over the row, one
// factor at a time for all points; larger ones point by point.
constexpr std::int32_t kRowPowerLimit = 64;

// An operand: a row of values, or one value for the whole row.
struct Operand {
  const double* Row;
  double Value;
};

// '+', '-' and '*': only a result beyond the range of a double fails,
// and that only when the result is tested here (Check).
template <bool Check, typename Operation>
bool Arithmetic(Operand a, Operand b, double* r, int n, Operation op) {
  std::uint64_t flags = 0;
  if (a.Row != nullptr && b.Row != nullptr) {
    for (int i = 0; i < n; ++i) {
      const double v = op(a.Row[i], b.Row[i]);
      r[i] = v;
      if constexpr (Check) flags |= NotFinite(v);
    }
  } else if (a.Row != nullptr) {
    const double bv = b.Value;
    for (int i = 0; i < n; ++i) {
      const double v = op(a.Row[i], bv);
      r[i] = v;
      if constexpr (Check) flags |= NotFinite(v);
    }
  } else {
    const double av = a.Value;
    for (int i = 0; i < n; ++i) {
      const double v = op(av, b.Row[i]);
      r[i] = v;
      if constexpr (Check) flags |= NotFinite(v);
    }
  }
  return Clean(flags);
}

template <typename Operation>
bool Arithmetic(bool check, Operand a, Operand b, double* r, int n, Operation op) {
  return check ? Arithmetic<true>(a, b, r, n, op) : Arithmetic<false>(a, b, r, n, op);
}

bool Divide(bool check, Operand a, Operand b, double* r, int n) {
  // A quotient left untested here is tested by a later item (see
  // RowStep::CheckRange); the divisor always is.
  const std::uint64_t range = check ? ~std::uint64_t{0} : 0;
  std::uint64_t flags = 0;
  if (b.Row == nullptr) {
    const double bv = b.Value;
    if (std::fabs(bv) < kEpsilon) return false;
    for (int i = 0; i < n; ++i) {
      const double v = a.Row[i] / bv;
      r[i] = v;
      flags |= NotFinite(v) & range;
    }
  } else if (a.Row != nullptr) {
    for (int i = 0; i < n; ++i) {
      const double v = a.Row[i] / b.Row[i];
      r[i] = v;
      flags |= Tiny(b.Row[i]) | (NotFinite(v) & range);
    }
  } else {
    const double av = a.Value;
    for (int i = 0; i < n; ++i) {
      const double v = av / b.Row[i];
      r[i] = v;
      flags |= Tiny(b.Row[i]) | (NotFinite(v) & range);
    }
  }
  return Clean(flags);
}

// a ^ b point by point, every test included.
bool PowerByPoints(Operand a, Operand b, double* r, int n) {
  for (int i = 0; i < n; ++i) {
    const double av = a.Row != nullptr ? a.Row[i] : a.Value;
    const double bv = b.Row != nullptr ? b.Row[i] : b.Value;
    if (!ApplyBinaryItem('^', av, bv, r[i]).empty()) return false;
  }
  return true;
}

// a ^ b. With one exponent for the whole row (x^2, y^3, ...) the branches
// of the power are taken once, and a whole exponent is multiplied out over
// the row: 1·a·a·... rounded after each factor, as IntPower forms it. The
// product that IntPower ends early at 0 or infinity would only change sign
// with further factors, which the full product does too.
bool Power(bool check, Operand a, Operand b, double* r, int n) {
  if (b.Row != nullptr || a.Row == nullptr) return PowerByPoints(a, b, r, n);
  const std::uint64_t range = check ? ~std::uint64_t{0} : 0;
  const double bv = b.Value;
  const double* x = a.Row;
  std::uint64_t flags = 0;
  if (bv < 0.0) {
    for (int i = 0; i < n; ++i) flags |= Tiny(x[i]);  // a base below epsilon
  }
  if (bv == 0.0) {
    for (int i = 0; i < n; ++i) r[i] = 1.0;
    return Clean(flags);
  }
  const WholeNumber k = TestWholeNumber(bv);
  if (!k.InRange) return false;
  if (!k.Whole || k.Value > kRowPowerLimit || k.Value < -kRowPowerLimit) {
    return Clean(flags) && PowerByPoints(a, b, r, n);
  }
  if (k.Value == 2) {
    for (int i = 0; i < n; ++i) {
      const double v = x[i] * x[i];
      r[i] = v;
      flags |= NotFinite(v) & range;
    }
    return Clean(flags);
  }
  const std::int32_t factors = k.Value < 0 ? -k.Value : k.Value;
  for (int i = 0; i < n; ++i) r[i] = 1.0;
  for (std::int32_t f = 0; f < factors; ++f) {
    for (int i = 0; i < n; ++i) r[i] = r[i] * x[i];
  }
  if (k.Value < 0) {
    for (int i = 0; i < n; ++i) {
      flags |= Zero(r[i]);  // the product underflowed: 1 / 0
      r[i] = 1.0 / r[i];
    }
  }
  for (int i = 0; i < n; ++i) flags |= NotFinite(r[i]) & range;
  return Clean(flags);
}

template <typename Operation>
bool MapRow(bool check, const double* x, double* r, int n, Operation op) {
  std::uint64_t flags = 0;
  if (check) {
    for (int i = 0; i < n; ++i) {
      const double v = op(x[i]);
      r[i] = v;
      flags |= NotFinite(v);
    }
  } else {
    for (int i = 0; i < n; ++i) r[i] = op(x[i]);
  }
  return Clean(flags);
}

// The sign change or a function over a row.
bool Unary(bool check, std::uint8_t code, const double* x, double* r, int n) {
  switch (code) {
    // These three pass infinity and NaN on; an operand left untested by
    // the item before is tested in the result.
    case code::kSignChange:
      return MapRow(check, x, r, n, [](double v) { return -v; });
    case code::kAbs:
      return MapRow(check, x, r, n, [](double v) { return std::fabs(v); });
    case code::kSqr:
      return MapRow(check, x, r, n, [](double v) { return v * v; });
    default:
      for (int i = 0; i < n; ++i) {
        if (!ApplyUnaryItem(code, x[i], r[i]).empty()) return false;
      }
      return true;
  }
}

// Items that give infinity or NaN whenever an operand is infinite or NaN.
bool PassesOnNonFinite(std::uint8_t code) {
  return code == '+' || code == '-' || code == '*' || code == code::kSignChange ||
         code == code::kAbs || code == code::kSqr;
}

// The preparation as an arithmetic over the walk: a stack entry is whether
// it varies along the row and which step put it there; each item, taken in
// order, fills the next step.
struct RowPreparation {
  explicit RowPreparation(RowProgram& rows) : Rows(rows) {}

  RowProgram& Rows;
  int Next = 0;
  bool Varies[kPostfixCapacity];
  int Producer[kPostfixCapacity];

  RowStep& Take(int i, std::uint8_t code, bool varies) {
    RowStep& step = Rows.Steps[Next];
    step = RowStep{};
    step.Code = code;
    step.Varies = varies;
    step.Slot = static_cast<std::int16_t>(i);
    Producer[i] = Next++;
    Varies[i] = varies;
    return step;
  }
  bool Constant(int i, double v) {
    if (!std::isfinite(v)) return false;
    Take(i, code::kNumber, false).Value = v;
    return true;
  }
  bool Parameter(int i, std::uint8_t letter, double) {
    Take(i, letter, false);
    return true;
  }
  bool Coordinate(int i, int axis) {
    // Rows run along y: only y varies.
    Take(i, axis == 0 ? variable::kX : (axis == 1 ? variable::kY : variable::kZ), axis == 1);
    return true;
  }
  bool Binary(std::uint8_t c, int a, int b) {
    if (PassesOnNonFinite(c)) {
      Rows.Steps[Producer[a]].CheckRange = false;
      Rows.Steps[Producer[b]].CheckRange = false;
    }
    const bool below = Varies[a], top = Varies[b];
    RowStep& step = Take(a, c, below || top);
    step.BelowVaries = below;
    step.TopVaries = top;
    return true;
  }
  bool Unary(std::uint8_t c, int i) {
    if (PassesOnNonFinite(c)) Rows.Steps[Producer[i]].CheckRange = false;
    const bool top = Varies[i];
    Take(i, c, top).TopVaries = top;
    return true;
  }
};

}  // namespace

bool PrepareRowProgram(const PostfixProgram& program, RowProgram& rows) noexcept {
  rows.StepCount = 0;
  RowPreparation on(rows);
  // The steps keep the parameters' letters; their values come with each row.
  if (WalkPostfix(program, FormulaParameters{}, on) != WalkEnd::One) return false;
  rows.StepCount = on.Next;
  rows.ResultVaries = on.Varies[0];
  return true;
}

// Started on a cache line: the row loops below are short enough that where
// the linker happens to place them moved sampling by some ten per cent
// between builds that differ elsewhere; aligned, their place is fixed.
[[gnu::aligned(64)]] bool EvaluatePostfixRow(const RowProgram& rows,
                                             const FormulaParameters& parameters, double x,
                                             double z, const double* ys, int n, double* out,
                                             RowScratch& scratch) noexcept {
  if (rows.StepCount == 0 || n < 1 || n > kMaxRowPoints) return false;
  // Stack entries: one value when the entry does not vary along the row,
  // otherwise a row of values.
  double uniform[kPostfixCapacity];
  const double* varying[kPostfixCapacity];
  varying[0] = ys;  // always written before it is read; set for the compiler's sake
  for (int s = 0; s < rows.StepCount; ++s) {
    const RowStep& step = rows.Steps[s];
    const int p = step.Slot;
    double* r = scratch.Values[s];
    switch (step.Code) {
      case code::kNumber:
        uniform[p] = step.Value;
        continue;
      case variable::kX:
        uniform[p] = x;
        continue;
      case variable::kY:
        varying[p] = ys;
        continue;
      case variable::kZ:
        uniform[p] = z;
        continue;
      default:
        if (variable::IsParameter(step.Code)) {
          uniform[p] = variable::ParameterValue(parameters, step.Code);
          continue;
        }
        break;
    }
    if (!step.Varies) {
      const std::string_view message =
          code::IsBinaryOperator(step.Code)
              ? ApplyBinaryItem(step.Code, uniform[p], uniform[p + 1], uniform[p])
              : ApplyUnaryItem(step.Code, uniform[p], uniform[p]);
      if (!message.empty()) return false;
      continue;
    }
    bool ok;
    if (code::IsBinaryOperator(step.Code)) {
      const Operand a = step.BelowVaries ? Operand{varying[p], 0.0} : Operand{nullptr, uniform[p]};
      const Operand b =
          step.TopVaries ? Operand{varying[p + 1], 0.0} : Operand{nullptr, uniform[p + 1]};
      switch (step.Code) {
        case '+':
          ok = Arithmetic(step.CheckRange, a, b, r, n, [](double u, double v) { return u + v; });
          break;
        case '-':
          ok = Arithmetic(step.CheckRange, a, b, r, n, [](double u, double v) { return u - v; });
          break;
        case '*':
          ok = Arithmetic(step.CheckRange, a, b, r, n, [](double u, double v) { return u * v; });
          break;
        case '/':
          ok = Divide(step.CheckRange, a, b, r, n);
          break;
        default:
          ok = Power(step.CheckRange, a, b, r, n);
          break;
      }
    } else {
      ok = Unary(step.CheckRange, step.Code, varying[p], r, n);
    }
    if (!ok) return false;
    varying[p] = r;
  }

  if (rows.ResultVaries) {
    const double* result = varying[0];
    for (int i = 0; i < n; ++i) out[i] = result[i];
  } else {
    for (int i = 0; i < n; ++i) out[i] = uniform[0];
  }
  return true;
}

}  // namespace isoshade
