/*
 * Builds the rich text that goes with an engine message in an error box. MeaningOf() supplies the
 * first paragraph; the field's name, the formula with the stopping place marked, and a likely
 * correction follow where they apply. LayOutErrorBox() later takes the headline out of that first
 * paragraph, so both must build it with identical markup. Places in a formula arrive as byte
 * offsets and are turned into 1-based characters before anything is marked. Messages and formulas
 * are HTML-escaped before they enter the markup.
 */
#include "gui/error_explanation.h"

#include <algorithm>

#include "app/clip_fields.h"
#include "app/color_fields.h"
#include "app/formula_fix.h"
#include "app/look_fields.h"
#include "app/message_meaning.h"
#include "gui/qt_text.h"

namespace isoshade {
namespace {

// Characters of the formula shown on each side of the marked place: a
// formula of a hundred characters would widen the box past the screen.
constexpr qsizetype kContext = 32;

// The formula around character `stop` (1-based; past the end when the
// formula ended too early), with that character marked.
QString MarkedFormula(const QString& formula, int stop) {
  const qsizetype at = stop - 1;
  // For 100 characters and stop 50, at is 49, from 17 and to 82: 32 characters on each side of the
  // marked one, with an ellipsis at both ends.
  const qsizetype from = std::max<qsizetype>(0, at - kContext);
  const qsizetype to = std::min<qsizetype>(formula.size(), at + 1 + kContext);
  const QString mark = QStringLiteral(
      "<span style=\"color:#b00000; background:#ffd8d8; font-weight:bold; "
      "text-decoration:underline\">%1</span>");
  QString marked = from > 0 ? QStringLiteral("&hellip;") : QString();
  // Escaped after cutting, so an entity such as &lt; cannot be split.
  marked += formula.mid(from, at - from).toHtmlEscaped();
  // Past the end there is no character to mark, so two hard spaces carry the colour instead.
  marked += at < formula.size() ? mark.arg(formula.mid(at, 1).toHtmlEscaped())
                                : mark.arg(QStringLiteral("&nbsp;&nbsp;"));
  if (at + 1 < to) marked += formula.mid(at + 1, to - at - 1).toHtmlEscaped();
  if (to < formula.size()) marked += QStringLiteral("&hellip;");
  return QStringLiteral("<p style=\"font-family:monospace; white-space:pre\">%1</p>").arg(marked);
}

// A whole formula in the box's monospace line, cut to its first
// kQuotedLength characters.
QString Quoted(const QString& formula) {
  // Comes to 104 characters, counted before escaping.
  constexpr qsizetype kQuotedLength = 2 * kContext + 40;
  QString shown = formula.left(kQuotedLength).toHtmlEscaped();
  if (formula.size() > kQuotedLength) shown += QStringLiteral("&hellip;");
  return QStringLiteral("<p style=\"font-family:monospace; white-space:pre\">%1</p>").arg(shown);
}

}  // namespace

QString PictureFaultExplanation(const ReadPictureResult& read) {
  QString window;
  // The first match wins: clip, then look, then colour. With none of them the result is empty.
  if (read.InClip) {
    window = ToQString(ClipFieldName(read.Clip)) + QStringLiteral(", in Clip\u2026");
  } else if (read.Look) {
    window = ToQString(LookFieldName(*read.Look)) + QStringLiteral(", in Look\u2026");
  } else if (read.Color) {
    window = ToQString(ColorFieldName(*read.Color)) + QStringLiteral(", in Look\u2026");
  } else {
    return {};
  }
  QString formula;
  if (!read.ColorFormulaMessage.empty()) {
    // The colour formula's own fault, where reading stopped.
    formula = ToQString(read.ColorFormulaMessage);
    // A position of 0 means no place is known, and the sentence then ends after the message.
    if (read.ColorFormulaPosition > 0) {
      formula += QStringLiteral(" at character %1").arg(read.ColorFormulaPosition);
    }
    formula = QStringLiteral("<p>The formula: %1.</p>").arg(formula.toHtmlEscaped());
  }
  return ErrorExplanation(read.Message) + formula +
         QStringLiteral("<p>The field: %1.</p>").arg(window.toHtmlEscaped());
}

ErrorBoxTexts LayOutErrorBox(const QString& message, const QString& explanation) {
  const std::string_view meaning = MeaningOf(message.toStdString());
  if (meaning.empty()) return {message, explanation};
  ErrorBoxTexts box;
  // Both texts go into one arg() call; with two chained calls a "%2" inside the headline would be
  // taken for a placeholder.
  box.Text = QStringLiteral("<p><b>%1</b></p><p>%2</p>")
                 .arg(ToQString(MeaningHeadline(meaning)).toHtmlEscaped(), message.toHtmlEscaped());
  const QString whole = QStringLiteral("<p>%1</p>").arg(ToQString(meaning).toHtmlEscaped());
  box.Informative = explanation;
  // Only an explanation that opens with exactly this paragraph is shortened; others are kept
  // whole.
  if (explanation.startsWith(whole)) {
    const std::string_view rest = MeaningRest(meaning);
    box.Informative.replace(0, whole.size(),
                            rest.empty()
                                ? QString()
                                : QStringLiteral("<p>%1</p>").arg(ToQString(rest).toHtmlEscaped()));
  }
  return box;
}

int FormulaStopCharacter(std::string_view message, std::string_view formula) {
  const std::optional<std::size_t> stop = FormulaStop(formula, message);
  if (!stop) return 0;
  // Counts characters, not bytes: in "x²+" a stop at byte 3 follows two characters and gives 3.
  // Adding 1 keeps 0 free for "no place".
  return static_cast<int>(ToQString(formula.substr(0, *stop)).size()) + 1;
}

QString ErrorExplanation(std::string_view message) {
  const std::string_view meaning = MeaningOf(message);
  if (meaning.empty()) return {};
  // Must stay the same markup as `whole` in LayOutErrorBox(), or the headline would appear twice
  // in the box.
  return QStringLiteral("<p>%1</p>").arg(ToQString(meaning).toHtmlEscaped());
}

QString ErrorExplanation(std::string_view message, std::optional<PanelField> field,
                         std::string_view formula) {
  QString text = ErrorExplanation(message);
  if (text.isEmpty()) return text;
  // A message without a known field is treated as one about the formula.
  if (field && *field != PanelField::EditRov) {
    return text + QStringLiteral("<p>The field: %1.</p>").arg(ToQString(PanelFieldTitle(*field)));
  }
  const int stop = FormulaStopCharacter(message, formula);
  if (stop == 0) return text;
  const QString whole = ToQString(formula);
  if (stop > whole.size()) {
    text += QStringLiteral("<p>The formula ends before it is complete:</p>");
  } else {
    text += QStringLiteral("<p>Reading the formula stopped at character %1:</p>").arg(stop);
  }
  text += MarkedFormula(whole, stop);
  // A slip a textbook formula often has, marked where it is, and its mend.
  if (const std::optional<FormulaFix> fix = SuggestFormulaFix(formula)) {
    // The slip may lie elsewhere than the stop, so the formula is marked a second time.
    const int slip = static_cast<int>(ToQString(formula.substr(0, fix->Place)).size()) + 1;
    text += QStringLiteral("<p>Likely: %1.</p>").arg(ToQString(fix->Advice).toHtmlEscaped());
    text += MarkedFormula(whole, slip);
    // Some advice comes without a rewritten formula; then only the advice is shown.
    if (!fix->Formula.empty()) {
      text += QStringLiteral("<p>Use this gives:</p>") + Quoted(ToQString(fix->Formula));
    }
  }
  return text;
}

}  // namespace isoshade
