#include "app/used_parameters.h"

#include "formula/check_and_encode.h"
#include "formula/variables.h"

namespace isoshade {

std::array<bool, kParameterCount> UsedParameters(std::string_view formula) {
  std::array<bool, kParameterCount> used{};
  FormulaScratch scratch;
  if (!CheckAndEncode(formula, scratch)) {
    used.fill(true);
    return used;
  }
  // In the code string a letter stands only for a variable: function names
  // are single bytes of their own and pi is "P".
  for (const char c : scratch.Code) {
    const int index = variable::kParameterIndex[static_cast<unsigned char>(c)];
    if (index >= 0) used[static_cast<std::size_t>(index)] = true;
  }
  return used;
}

}  // namespace isoshade
