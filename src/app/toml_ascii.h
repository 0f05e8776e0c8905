// A scene file's text made ASCII for the TOML parser. In: a text already
// known to be UTF-8. Out: the same document in ASCII, or why and where it
// cannot be.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace isoshade {

// The parser's tests of whether a character is white space misbehave for
// many characters above U+007F (they reach a point marked unreachable), and
// it applies them while scanning values and escapes. So it is given ASCII
// only: every such character in a double-quoted string becomes its \u or
// \U escape, which the parser turns back into the same UTF-8, and one in a
// comment a '?'. Line breaks are kept, so the parser's line numbers hold.
// Anywhere else (outside quotes, in a single-quoted string, or right after
// a backslash) such a character is refused: Message names why and Index
// where.
struct AsciiText {
  std::string Text;
  std::string_view Message;  // empty when Text is ready for the parser
  std::size_t Index = 0;
};

AsciiText ToAscii(std::string_view text);

}  // namespace isoshade
