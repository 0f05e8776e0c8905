// The formula isoshade opens with (a cubic through the origin with a
// three-fold symmetry): the control panel's default, and the surface that
// tests and benchmarks of every layer use as their everyday case.
#pragma once

namespace isoshade {

inline constexpr const char* kDefaultFormula =
    "-5*(x^2*y+x^2*z+y^2*x+y^2*z+z^2*x+z^2*y)+2*(x*y+x*z+y*z)";

}  // namespace isoshade
