/*
 * Puts the program's questions and messages on screen with Qt's modal dialogs. Each call returns
 * once its dialog has closed, and a cancelled choice comes back as an empty string, nullopt or
 * false. The save dialogs do not ask about overwriting, so a returned path may name an existing
 * file; ConfirmReplace puts that question separately. AskRecord and AskMeshExport hand *this to
 * their dialogs, so that the Browse button of MeshExportDialog, for one, comes back to
 * ChooseMeshFile here.
 */
#include "gui/modal_dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "gui/error_explanation.h"
#include "gui/mesh_export.h"
#include "gui/record_dialog.h"

namespace isoshade {

void ModalDialogs::ShowError(QWidget* parent, const QString& caption, const QString& text,
                             const QString& explanation) {
  const ErrorBoxTexts shown = LayOutErrorBox(text, explanation);
  QMessageBox box(QMessageBox::Critical, caption, shown.Text, QMessageBox::Ok, parent);
  if (!shown.Informative.isEmpty()) box.setInformativeText(shown.Informative);
  box.exec();
}

bool ModalDialogs::ShowErrorWithOffer(QWidget* parent, const QString& caption, const QString& text,
                                      const QString& explanation, const QString& offer) {
  const ErrorBoxTexts shown = LayOutErrorBox(text, explanation);
  QMessageBox box(QMessageBox::Critical, caption, shown.Text, QMessageBox::Ok, parent);
  if (!shown.Informative.isEmpty()) box.setInformativeText(shown.Informative);
  QPushButton* use = box.addButton(offer, QMessageBox::AcceptRole);
  use->setObjectName(QStringLiteral("UseThis"));
  // Enter gives OK at first, so the offer is taken only by going to its button.
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
  // exec returns no StandardButton value for a button added with a text of its own, so the click
  // is told by the pointer.
  return box.clickedButton() == use;
}

std::optional<QColor> ModalDialogs::ChooseColor(QWidget* parent, const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent);
  if (!chosen.isValid()) return std::nullopt;  // cancelled
  return chosen;
}

bool ModalDialogs::ConfirmReplace(QWidget* parent, const QString& path) {
  // Worded as the file dialogs word it, with No as the default answer.
  const bool folder = path.endsWith(QLatin1Char('/'));
  // QFileInfo gives an empty file name for a path that ends in a slash, so folders go through
  // QDir: out/frames/ is shown as frames/, out/ball.stl as ball.stl.
  const QString name =
      folder ? QDir(path).dirName() + QLatin1Char('/') : QFileInfo(path).fileName();
  const QString text =
      folder ? QStringLiteral("%1 already holds frames.\nDo you want to replace them?").arg(name)
             : QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name);
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Confirm Replace"), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QString ModalDialogs::ChoosePictureFile(QWidget* parent, const QString& suggestedName) {
  QFileDialog dialog(parent, QStringLiteral("Save Picture"), QString(),
                     QStringLiteral("PNG images (*.png)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Added only to a name without an extension: view becomes view.png, view.jpg stays.
  dialog.setDefaultSuffix(QStringLiteral("png"));
  dialog.selectFile(suggestedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString ModalDialogs::ChooseSceneFile(QWidget* parent, bool save, const QString& folder) {
  QFileDialog dialog(parent, save ? QStringLiteral("Save Scene") : QStringLiteral("Open Scene"),
                     folder, QStringLiteral("Scene files (*.toml)"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (save) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("toml"));
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString ModalDialogs::ChooseAnimationFile(QWidget* parent, const QString& suggested) {
  const QString webp = QStringLiteral("Animated WebP, lossless (*.webp)");
  const QString gif = QStringLiteral("GIF (*.gif)");
  const QString folder = QStringLiteral("Folder of numbered PNG files (*)");
  QFileDialog dialog(parent, QStringLiteral("Record Animation"), QString(),
                     webp + QStringLiteral(";;") + gif + QStringLiteral(";;") + folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(suggested);
  // The filter selected at the end decides the form of the path, so it starts from the suggestion:
  // orbit.GIF selects GIF, frames/ the folder, and other names keep the first filter, WebP.
  if (suggested.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive)) dialog.selectNameFilter(gif);
  if (suggested.endsWith(QLatin1Char('/'))) dialog.selectNameFilter(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  QString chosen = dialog.selectedFiles().constFirst();
  // The name of a folder for the PNG files; the other two by their
  // extension, added when the name has none of its filter's.
  if (dialog.selectedNameFilter() == folder) {
    // The closing slash marks a folder, the same sign ConfirmReplace reads: shots becomes shots/.
    if (!chosen.endsWith(QLatin1Char('/'))) chosen += QLatin1Char('/');
  } else {
    const QString extension =
        dialog.selectedNameFilter() == gif ? QStringLiteral(".gif") : QStringLiteral(".webp");
    // Compared without case, so orbit.WEBP stays as it is, while orbit.gif under the WebP filter
    // becomes orbit.gif.webp.
    if (!chosen.endsWith(extension, Qt::CaseInsensitive)) chosen += extension;
  }
  return chosen;
}

// The null argument means the filter picked is not reported back; the path alone is returned, and
// MeshExportAction::CheckAnswer later takes the format from it or refuses the name.
QString ModalDialogs::ChooseMeshFile(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(
      parent, QStringLiteral("Export mesh"), suggested,
      QStringLiteral("Binary STL (*.stl);;Binary PLY (*.ply);;Wavefront OBJ (*.obj)"), nullptr,
      QFileDialog::DontConfirmOverwrite);
}

std::optional<RecordRequest> ModalDialogs::AskRecord(
    QWidget* parent, const RecordRequest& last,
    const std::array<ParameterRangeTexts, kParameterCount>& ranges,
    const std::array<bool, kParameterCount>& used, const RecordCheck& check) {
  RecordDialog dialog(parent, *this, last, ranges, used, check);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Request();
}

std::optional<MeshExportRequest> ModalDialogs::AskMeshExport(QWidget* parent,
                                                             const MeshExportRequest& last,
                                                             const MeshExportCheck& check) {
  MeshExportDialog dialog(parent, *this, last, check);
  // Accepted is reached only after check, when there is one, has passed the entries, as
  // MeshExportDialog::accept holds the dialog open until then. The widgets live as long as the
  // local dialog, so Request reads them before it goes.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Request();
}

}  // namespace isoshade
