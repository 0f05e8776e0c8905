// The variables of the formula language, each one letter that stands for
// itself in code strings and postfix programs: the sample point's
// coordinates X, Y, Z and the parameters K, N, R, S, T, whose values the
// view state holds and the evaluators take as FormulaParameters. Every part
// of the language that knows the variables takes them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/view_state.h"
#include "formula/formula_parameters.h"

namespace isoshade::variable {

inline constexpr std::uint8_t kX = 'X';
inline constexpr std::uint8_t kY = 'Y';
inline constexpr std::uint8_t kZ = 'Z';

// A parameter's letter, the view-state field that holds its value and the
// field of FormulaParameters that carries it to the evaluators.
struct Parameter {
  std::uint8_t Letter;
  double ViewState::*Value;
  double FormulaParameters::*Carried;
};

inline constexpr std::array<Parameter, 5> kParameters = {{
    {'K', &ViewState::ParamK, &FormulaParameters::K},
    {'N', &ViewState::ParamN, &FormulaParameters::N},
    {'R', &ViewState::ParamR, &FormulaParameters::R},
    {'S', &ViewState::ParamS, &FormulaParameters::S},
    {'T', &ViewState::ParamT, &FormulaParameters::T},
}};

// For every code byte, its index in kParameters, or -1: one load tells the
// evaluators' hot loops whether an item is a parameter and which.
inline constexpr std::array<std::int8_t, 256> kParameterIndex = [] {
  std::array<std::int8_t, 256> index{};
  index.fill(-1);
  for (std::size_t p = 0; p < kParameters.size(); ++p) {
    index[kParameters[p].Letter] = static_cast<std::int8_t>(p);
  }
  return index;
}();

constexpr bool IsParameter(std::uint8_t c) { return kParameterIndex[c] >= 0; }

constexpr bool IsVariable(std::uint8_t c) {
  return c == kX || c == kY || c == kZ || IsParameter(c);
}

// The value of parameter `c`; c must be a parameter letter.
inline double ParameterValue(const FormulaParameters& parameters, std::uint8_t c) noexcept {
  return parameters.*kParameters[static_cast<std::size_t>(kParameterIndex[c])].Carried;
}

// The parameters' values as the view state holds them.
inline FormulaParameters ParametersOf(const ViewState& state) noexcept {
  FormulaParameters parameters;
  for (const Parameter& p : kParameters) parameters.*p.Carried = state.*p.Value;
  return parameters;
}

}  // namespace isoshade::variable
