// In: a compiled program prepared for rows, the formula's parameters, the
// x and z of one row and its y values. Out: F at every point of the row,
// bit for bit what EvaluatePostfix gives, or false when any point fails.
#pragma once

#include <cstdint>

#include "formula/formula_parameters.h"
#include "formula/postfix_program.h"

namespace isoshade {

// The longest row evaluated at once; the grid's rows have up to 101 points.
inline constexpr int kMaxRowPoints = 101;

// One item of a program prepared for rows: which of its operands vary along
// the row (depend on y) and which stack position its result takes.
struct RowStep {
  std::uint8_t Code = 0;
  bool TopVaries = false;    // the operand on top of the stack (b, or x of a function)
  bool BelowVaries = false;  // the one under it (a, for a two-operand operator)
  bool Varies = false;       // the result
  // Whether a varying result is tested for a value beyond the range of a
  // double right away. Not needed when the item that takes the result is a
  // sum, difference, product or sign change: infinity and NaN come out of
  // those again, so the test of a later item still catches the failure.
  bool CheckRange = true;
  std::int16_t Slot = 0;  // stack position of the result
  double Value = 0.0;     // the number of a '$' item
};

struct RowProgram {
  int StepCount = 0;          // 0 when the program cannot be run by rows
  bool ResultVaries = false;  // the final value depends on y
  RowStep Steps[kPostfixCapacity];
};

// Working rows: one per step, so no step overwrites its own operand.
struct RowScratch {
  double Values[kPostfixCapacity][kMaxRowPoints];
};

// Prepares the program once per sampling. Returns false, leaving StepCount 0,
// for programs that fail at every point whatever the values (an operator
// short of operands, not exactly one value at the end, a code no compiled
// program holds) and for a number that is not finite: those are evaluated
// point by point.
bool PrepareRowProgram(const PostfixProgram& program, RowProgram& rows) noexcept;

// Evaluates the n <= kMaxRowPoints points (x, ys[j], z) with the
// parameters: each item is applied to the whole row, items that do not
// depend on y once per row, with every test of EvaluatePostfix applied to
// every point. Writes out[0..n) and returns true when no point fails; on
// false out is untouched and some point of the row fails, and the caller
// evaluates the row point by point to find the first one and its message.
// x, z, the ys and the parameters must be finite.
bool EvaluatePostfixRow(const RowProgram& rows, const FormulaParameters& parameters, double x,
                        double z, const double* ys, int n, double* out,
                        RowScratch& scratch) noexcept;

}  // namespace isoshade
