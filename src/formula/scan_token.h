// In: a code string and a reading position (counted from 1).
// Out: the token there: a number run ('$' with its value, '#' if it cannot be
// converted), otherwise the code byte itself; Found is false past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace isoshade {

struct ScannedToken {
  bool Found = false;
  std::uint8_t Kind = 0;   // '$' number, '#' bad number, otherwise the code byte
  double Value = 0.0;      // the number, for '$'
  std::size_t Length = 0;  // characters of a number run; 0 for other kinds
};

ScannedToken ScanToken(std::string_view code, std::size_t position);

}  // namespace isoshade
