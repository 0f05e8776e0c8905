/*
 * Walks the text once with a state machine that knows whether the current byte lies in plain text,
 * a comment or one of four kinds of string. ASCII bytes are copied as they are, and the state
 * decides whether another character is escaped, replaced by a question mark or refused. DecodeUtf8
 * reads continuation bytes without checking them, so the text must have passed a UTF-8 check
 * first. After a refusal Text holds only what was converted up to then.
 */
#include "app/toml_ascii.h"

#include <algorithm>
#include <cstdio>

namespace isoshade {

namespace {

// The code point of the well-formed UTF-8 sequence at text[i] (of length
// *length).
char32_t DecodeUtf8(std::string_view text, std::size_t i, std::size_t* length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  // The lead byte must not be ASCII, which would be taken here for a two-byte lead; ToAscii tests
  // that before it calls. Bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
  if (lead < 0xE0) {
    *length = 2;
    return static_cast<char32_t>(((lead & 0x1Fu) << 6) | (byte(1) & 0x3Fu));
  }
  if (lead < 0xF0) {
    *length = 3;
    return static_cast<char32_t>(((lead & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) |
                                 (byte(2) & 0x3Fu));
  }
  *length = 4;
  return static_cast<char32_t>(((lead & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) |
                               ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu));
}

}  // namespace

AsciiText ToAscii(std::string_view text) {
  enum class State { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral };
  constexpr std::string_view kTripleDouble = "\"\"\"";
  constexpr std::string_view kTripleSingle = "'''";
  AsciiText result;
  std::string& out = result.Text;
  // Only a first guess: a two-byte character grows to a six-byte escape.
  out.reserve(text.size());
  State state = State::Plain;
  const std::size_t size = text.size();
  const auto starts = [&](std::size_t at, std::string_view what) {
    return text.substr(at, what.size()) == what;
  };
  // Copies a closing triple quote and up to two more quotes that belong to
  // the string; returns the index after them.
  const auto closeMulti = [&](std::size_t at, char quote) {
    // With five quotes in a row, end becomes at + 5: two belong to the string and three close it.
    std::size_t end = at + 3;
    for (int extra = 0; extra < 2 && end < size && text[end] == quote; ++extra) ++end;
    out.append(text.substr(at, end - at));
    return end;
  };
  const auto refuse = [&](std::size_t at, std::string_view why) {
    result.Message = why;
    result.Index = at;
    return result;
  };
  std::size_t i = 0;
  while (i < size) {
    const char c = text[i];
    const bool ascii = static_cast<unsigned char>(c) <= 0x7F;
    switch (state) {
      case State::Plain:
        if (!ascii) return refuse(i, "a character outside quotes that is not ASCII");
        if (c == '#') {
          // Triple quotes are tested before single ones, or the first two would pass for an empty
          // string.
          state = State::Comment;
        } else if (starts(i, kTripleDouble) || starts(i, kTripleSingle)) {
          state = c == '"' ? State::MultiBasic : State::MultiLiteral;
          out.append(text.substr(i, 3));
          // Steps over the whole opening, so that its quotes are not taken for a closing.
          i += 3;
          continue;
        } else if (c == '"') {
          state = State::Basic;
        } else if (c == '\'') {
          state = State::Literal;
        }
        out += c;
        ++i;
        break;
      case State::Comment:
        if (c == '\n') state = State::Plain;
        if (ascii) {
          out += c;
          ++i;
        } else {
          std::size_t length = 0;
          // Decoded only for its length, so that a whole character becomes one question mark.
          DecodeUtf8(text, i, &length);
          out += '?';
          i += length;
        }
        break;
      case State::Basic:
      case State::MultiBasic:
        if (c == '\\') {
          // An escape: the character after the backslash is the escape's.
          if (i + 1 < size && static_cast<unsigned char>(text[i + 1]) > 0x7F) {
            return refuse(i + 1, "a backslash before a character that is not ASCII");
          }
          // The pair is copied together, so an escaped quote does not close the string. A
          // backslash that ends the text is copied alone, and i then passes size and ends the
          // loop.
          out.append(text.substr(i, std::min<std::size_t>(2, size - i)));
          i += 2;
          break;
        }
        if (state == State::MultiBasic && starts(i, kTripleDouble)) {
          i = closeMulti(i, '"');
          state = State::Plain;
          break;
        }
        // A line break also ends an unclosed one-line string, so the next line starts as plain
        // text.
        if (state == State::Basic && (c == '"' || c == '\n')) state = State::Plain;
        if (ascii) {
          out += c;
          ++i;
        } else {
          std::size_t length = 0;
          const char32_t code = DecodeUtf8(text, i, &length);
          char escape[16];
          std::snprintf(escape, sizeof escape, code > 0xFFFF ? "\\U%08X" : "\\u%04X",
                        static_cast<unsigned>(code));
          out += escape;
          i += length;
        }
        break;
      case State::Literal:
      case State::MultiLiteral:
        if (!ascii) {
          // Single-quoted TOML strings have no escapes, so there is no ASCII spelling to put here.
          return refuse(i,
                        "a character that is not ASCII in a single-quoted string; put the "
                        "text between double quotes");
        }
        if (state == State::MultiLiteral && starts(i, kTripleSingle)) {
          i = closeMulti(i, '\'');
          state = State::Plain;
          break;
        }
        if (state == State::Literal && (c == '\'' || c == '\n')) state = State::Plain;
        out += c;
        ++i;
        break;
    }
  }
  return result;
}

}  // namespace isoshade
