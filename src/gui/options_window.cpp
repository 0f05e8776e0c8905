/*
 * Builds a column of captioned fields and shows it beside the panel without blocking it. AddText
 * and AddCheck append to the same form and tie each field to changed_, which is looked up when a
 * signal comes, so the handler may be set before or after the fields are added. Close only hides
 * the window, so the fields keep their values.
 */
#include "gui/options_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace isoshade {

OptionsWindow::OptionsWindow(QWidget* panel, const QString& objectName, const QString& title,
                             const QString& about)
    : QDialog(panel, Qt::Tool) {
  setObjectName(objectName);
  setWindowTitle(title);
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(about, this);
  text->setWordWrap(true);
  layout->addWidget(text);
  form_ = new QFormLayout();
  layout->addLayout(form_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  layout->addWidget(buttons);
}

QLineEdit* OptionsWindow::AddText(const QString& objectName, const QString& caption,
                                  const QString& tip) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(objectName);
  edit->setToolTip(tip);
  edit->setMinimumWidth(220);
  form_->addRow(caption, edit);
  QObject::connect(edit, &QLineEdit::editingFinished, this, [this] {
    if (changed_) changed_();
  });
  return edit;
}

QCheckBox* OptionsWindow::AddCheck(const QString& objectName, const QString& caption,
                                   const QString& tip) {
  auto* check = new QCheckBox(caption, this);
  check->setObjectName(objectName);
  check->setToolTip(tip);
  form_->addRow(QString(), check);
  // toggled is also emitted when code changes the box with setChecked, so such writes reach the
  // handler too; setText on a text field does not emit editingFinished.
  QObject::connect(check, &QCheckBox::toggled, this, [this] {
    if (changed_) changed_();
  });
  return check;
}

void OptionsWindow::ShowWith(QWidget* focus) {
  // Placed only when hidden, so a window the user has moved stays where it is while open.
  if (!isVisible()) {
    // Beside the panel's right edge, at its Picture group's height.
    const QWidget* panel = parentWidget();
    if (panel != nullptr) move(panel->frameGeometry().right() + 8, panel->y() + 300);
  }
  show();
  raise();
  activateWindow();
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
  } else if (focus != nullptr) {
    focus->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace isoshade
