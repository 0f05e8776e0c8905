// In: a compiled formula F, a thickness T and a difference step h. Out: the
// program of S = |F| - (T/2) |grad F|, whose region S <= 0 is, to first
// order, the sheet of thickness T centred on F = 0 (the distance to the
// surface is about |F| / |grad F|). It is the region where F^2 - (T/2)^2
// |grad F|^2 <= 0, but S grows linearly with the distance across the
// sheet's two faces, where the cubes interpolate it, whereas the square
// grows quadratically and the linear interpolation of a parabola would
// thin the sheet by a share of a step (3 % at T = 2.5 steps). The kink of
// |F| lies on F = 0, deep inside the sheet, where no face is drawn.
#pragma once

#include <string_view>

#include "formula/postfix_program.h"

namespace isoshade {

// The shell's program did not fit the 255 items of a program.
inline constexpr std::string_view kShellTooLong =
    "the formula is too long for a shell: its program and six shifted copies must fit 255 items";

// The gradient is central differences of F, (F(x + h) - F(x - h)) / 2h per
// axis, written into the program itself (each copy of F with that variable
// shifted), so the sampler, its interval bounds and the first failing point
// treat S as any formula. Returns false when the result would not fit.
bool MakeShellProgram(const PostfixProgram& formula, double thickness, double h,
                      PostfixProgram& shell);

}  // namespace isoshade
