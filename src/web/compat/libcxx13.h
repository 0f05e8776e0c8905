// What the standard library of Debian's emscripten (libc++ 13) lacks of
// C++20 and the engine uses: std::bit_cast and the floating-point forms of
// std::from_chars and std::to_chars. Forced into every file of the browser
// build (never into the native one). Each form gives the result the native
// library gives: bit_cast is the compiler's builtin; the conversions go
// through musl's strtod and printf, which round correctly, as the
// standard's conversions do.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// Fixed notation only (what the engine asks for): an optional '-', digits
// with at most one '.', at least one digit.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format /*fixed*/) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool digits = false;
  bool point = false;
  for (; p != last; ++p) {
    if (*p >= '0' && *p <= '9') {
      digits = true;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return {first, errc::invalid_argument};
  const string text(first, p);
  errno = 0;
  const double read = strtod(text.c_str(), nullptr);
  if (errno == ERANGE && (isinf(read) || read == 0.0)) return {p, errc::result_out_of_range};
  value = read;
  return {p, errc()};
}

inline to_chars_result isoshade_copy_chars(char* first, char* last, const char* text) {
  const size_t length = strlen(text);
  if (static_cast<size_t>(last - first) < length) return {last, errc::value_too_large};
  memcpy(first, text, length);
  return {first + length, errc()};
}

// printf's %.*g (general), %.*e (scientific) or %.*f (fixed), as the
// standard defines them; the browser's C library has only the C locale.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  const char* form = format == chars_format::scientific ? "%.*e"
                     : format == chars_format::fixed    ? "%.*f"
                                                        : "%.*g";
  string text(static_cast<size_t>(snprintf(nullptr, 0, form, precision, value)), '\0');
  snprintf(text.data(), text.size() + 1, form, precision, value);
  return isoshade_copy_chars(first, last, text.c_str());
}

// The shortest digits that read back as the value, in fixed or scientific
// notation, whichever is shorter (fixed on a tie).
inline to_chars_result to_chars(char* first, char* last, double value) {
  if (!isfinite(value) || value == 0.0) {
    char text[16];
    snprintf(text, sizeof text, "%g", value);
    return isoshade_copy_chars(first, last, text);
  }
  char scientific[64];
  int digits = 1;
  for (; digits < 17; ++digits) {
    snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    if (strtod(scientific, nullptr) == value) break;
  }
  snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
  // The digits and the decimal exponent of that form.
  string mantissa;
  const char* p = scientific;
  const bool negative = *p == '-';
  if (negative) ++p;
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa += *p;
  }
  const int exponent = atoi(p + 1);
  string fixed = negative ? "-" : "";
  if (exponent >= 0) {
    if (exponent + 1 >= static_cast<int>(mantissa.size())) {
      // A whole number is written with all its digits, as the value is
      // (1.2345678901234568e20 as 123456789012345683968): as long as the
      // shortest digits padded with zeros.
      char whole[400];
      snprintf(whole, sizeof whole, "%.0f", value);
      fixed = whole;
    } else {
      fixed += mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
               mantissa.substr(static_cast<size_t>(exponent + 1));
    }
  } else {
    fixed += "0." + string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  }
  // printf writes "1.5e+00"; the shortest form writes no '.' for one digit.
  string shortestScientific = negative ? "-" : "";
  shortestScientific += mantissa.substr(0, 1);
  if (mantissa.size() > 1) shortestScientific += "." + mantissa.substr(1);
  shortestScientific += p;  // the exponent as printf writes it: e+21, e-07
  const string& chosen = fixed.size() <= shortestScientific.size() ? fixed : shortestScientific;
  return isoshade_copy_chars(first, last, chosen.c_str());
}

}  // namespace std
#endif
