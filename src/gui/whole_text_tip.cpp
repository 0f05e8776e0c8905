#include "gui/whole_text_tip.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QStyle>
#include <QStyleOptionFrame>

namespace isoshade {

namespace {

// Owned by the field: follows its text and its resizes.
class WholeTextTip final : public QObject {
 public:
  explicit WholeTextTip(QLineEdit* edit) : QObject(edit), edit_(edit), ownTip_(edit->toolTip()) {
    edit_->installEventFilter(this);
    QObject::connect(edit_, &QLineEdit::textChanged, this, [this] { Update(); });
    Update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit_ && event->type() == QEvent::Resize) Update();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Update() {
    const QString text = edit_->text();
    // The room a line edit gives its text: its width less the frame and
    // the margins the style and the field keep on either side.
    QStyleOptionFrame option;
    option.initFrom(edit_);
    option.lineWidth = edit_->hasFrame() ? 1 : 0;
    const QRect inside =
        edit_->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit_);
    const QMargins margins = edit_->textMargins();
    const int room = inside.width() - margins.left() - margins.right() - 4;
    const bool fits = edit_->fontMetrics().horizontalAdvance(text) <= room;
    if (fits) {
      edit_->setToolTip(ownTip_);
    } else if (ownTip_.isEmpty()) {
      edit_->setToolTip(text);
    } else {
      edit_->setToolTip(ownTip_ + QStringLiteral("\n\n") + text);
    }
  }

  QLineEdit* edit_;
  QString ownTip_;
};

}  // namespace

void ShowWholeTextInToolTip(QLineEdit* edit) { new WholeTextTip(edit); }

}  // namespace isoshade
