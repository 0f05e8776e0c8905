// What each message the engine reports means, in English, for a person who
// does not read the Czech texts: the desktop program shows it beside the
// message, its help lists the table. The messages themselves stay as the
// engine words them. Also where a formula was refused, so the place can be
// marked.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/panel_fields.h"

namespace isoshade {

struct MessageMeaning {
  std::string_view Message;
  std::string_view Meaning;  // one or two plain English sentences
};

// Every run message and the export's resolution message, in the order of
// kRunMessages, each with its meaning.
extern const MessageMeaning kMessageMeanings[17];

// The meaning of a message; empty for a message that is English already
// (the picture options' and the newer parts' messages name their field).
std::string_view MeaningOf(std::string_view message);

// A meaning's first sentence (through its full stop), which the desktop
// box, the page and the help show first, before the message in the
// engine's words; and what follows it ("" for a meaning of one sentence).
std::string_view MeaningHeadline(std::string_view meaning);
std::string_view MeaningRest(std::string_view meaning);

// The field as a person finds it on the panel, e.g. "x1 of the 2-D Scale".
std::string_view PanelFieldTitle(PanelField field);

// Where reading of a refused formula stopped, for the messages about the
// formula itself: the 0-based byte index of the character, word or number
// that does not fit, or the formula's length when it ended too early (or
// ran out of operands when it was evaluated). Nothing for any other
// message, and for a formula that compiles.
std::optional<std::size_t> FormulaStop(std::string_view formula, std::string_view message);

}  // namespace isoshade
