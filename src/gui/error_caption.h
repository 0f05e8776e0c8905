// Which caption an error box carries. In: a message of a run. Out: the
// application's title for the three floating-point faults, "Error" for
// every other message.
#pragma once

#include <string_view>

namespace isoshade {

inline constexpr std::string_view kApplicationTitle = "isoshade";
inline constexpr std::string_view kErrorCaption = "Error";

// kApplicationTitle for "Floating point overflow.", "Floating point division
// by zero." and "Invalid floating point operation."; kErrorCaption otherwise.
std::string_view ErrorCaption(std::string_view message);

}  // namespace isoshade
