// The English lines an error box shows with a message: what the message
// means, the field that holds the fault, and in a refused formula the place
// where reading stopped, marked. The message itself is shown exactly as
// the engine words it, after the first sentence of its meaning.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "app/panel_fields.h"
#include "app/picture_fields.h"

namespace isoshade {

// Rich text for QMessageBox's informative text; empty when there is
// nothing to add (an English message that names its field already).
// field: the panel field the message is about, when it is known; formula:
// the formula's text, marked when the message is about the formula and no
// other field holds the fault.
QString ErrorExplanation(std::string_view message, std::optional<PanelField> field,
                         std::string_view formula);

// The meaning alone, for a message that comes with no field or formula at
// hand (a recording or an export that failed).
QString ErrorExplanation(std::string_view message);

// A picture option's fault: its meaning (a clip formula that does not
// compile) and the field in the Clip or Look window; nothing for the
// Picture group's own fields, whose messages name them.
QString PictureFaultExplanation(const ReadPictureResult& read);

// How the box lays out a message (as the engine words it) and its
// explanation: the text is the meaning's first sentence, in bold, with the
// message under it; the informative text the explanation without that
// sentence. A message without a meaning (English already) stays the text
// and the explanation is kept as it is.
struct ErrorBoxTexts {
  QString Text;
  QString Informative;
};
ErrorBoxTexts LayOutErrorBox(const QString& message, const QString& explanation);

// The 1-based character (not byte) of the formula where reading stopped,
// for the field's cursor and the box's wording; 0 when the message is not
// about the formula's text.
int FormulaStopCharacter(std::string_view message, std::string_view formula);

}  // namespace isoshade
