// Working text of one formula check and compilation: the normalised formula
// and its code string. Kept by the caller between runs so that compiling a
// formula again reuses their memory instead of allocating.
#pragma once

#include <string>

namespace isoshade {

struct FormulaScratch {
  std::string Text;  // the formula upper-cased, "," turned into "."
  std::string Code;  // the code string of an accepted formula
};

}  // namespace isoshade
