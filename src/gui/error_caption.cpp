#include "gui/error_caption.h"

#include "base/messages.h"

namespace isoshade {

std::string_view ErrorCaption(std::string_view message) {
  // The arithmetic faults are reported the way unhandled errors of the
  // program are, under the program's own name.
  if (message == msg::kFloatOverflow || message == msg::kFloatDivisionByZero ||
      message == msg::kFloatInvalid) {
    return kApplicationTitle;
  }
  return kErrorCaption;
}

}  // namespace isoshade
