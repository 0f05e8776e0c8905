#include "surface/shell_program.h"

#include <cstdint>

#include "formula/code_bytes.h"
#include "formula/variables.h"

namespace isoshade {

namespace {

struct ProgramWriter {
  PostfixProgram& Out;
  int Count = 0;
  bool Fits = true;

  void Put(std::uint8_t code, double value = 0.0) {
    if (Count >= kMaxPostfixItems) {
      Fits = false;
      return;
    }
    Out[static_cast<std::size_t>(Count++)] = PostfixItem{code, value};
  }
  // F with `variable` replaced by (variable + shift); none for 0.
  void PutFormula(const PostfixProgram& formula, std::uint8_t variable, double shift) {
    for (const PostfixItem& item : formula) {
      if (item.Code == code::kEnd) break;
      Put(item.Code, item.Value);
      if (variable != 0 && item.Code == variable) {
        Put(code::kNumber, shift);
        Put('+');
      }
    }
  }
};

}  // namespace

bool MakeShellProgram(const PostfixProgram& formula, double thickness, double h,
                      PostfixProgram& shell) {
  shell = PostfixProgram();
  ProgramWriter out{shell};
  out.PutFormula(formula, 0, 0.0);
  out.Put(code::kAbs);  // |F|
  const std::uint8_t axes[3] = {variable::kX, variable::kY, variable::kZ};
  for (int a = 0; a < 3; ++a) {
    out.PutFormula(formula, axes[a], h);
    out.PutFormula(formula, axes[a], -h);
    out.Put('-');
    out.Put(code::kSqr);  // (F(+h) - F(-h))^2 along this axis
    if (a > 0) out.Put('+');
  }
  // (T/2) |grad F| = T / 4h times the root of the sum of the squared differences.
  out.Put(code::kSqrt);
  out.Put(code::kNumber, thickness / (4.0 * h));
  out.Put('*');
  out.Put('-');
  if (!out.Fits) shell = PostfixProgram();
  return out.Fits;
}

}  // namespace isoshade
