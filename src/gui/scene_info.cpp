/*
 * Builds three stacked labels once and refills them on each SetScene call, so one window can show
 * scene after scene. The labels hold no text until the first SetScene. The description is reflowed
 * there to the label's width, with its paragraphs kept.
 */
#include "gui/scene_info.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include "gui/panel_font.h"

namespace isoshade {

SceneInfo::SceneInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SceneInfo"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  Name = new QLabel(this);
  Name->setObjectName(QStringLiteral("SceneInfoName"));
  Name->setFont(PanelFont(18));
  Name->setWordWrap(true);
  Description = new QLabel(this);
  Description->setObjectName(QStringLiteral("SceneInfoDescription"));
  Description->setFont(PanelFont(14));
  Description->setWordWrap(true);
  Description->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  File = new QLabel(this);
  File->setObjectName(QStringLiteral("SceneInfoFile"));
  File->setWordWrap(true);
  File->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(Name);
  // The stretch of 1 gives the description all spare height; the name and the file line keep their
  // own.
  layout->addWidget(Description, 1);
  layout->addWidget(File);
  setMinimumWidth(420);
}

void SceneInfo::SetScene(const QString& name, const QString& description, const QString& path) {
  // completeBaseName drops only the last suffix: "a/torus.v2.txt" gives "torus.v2".
  const QString shownName = name.isEmpty() ? QFileInfo(path).completeBaseName() : name;
  setWindowTitle(QStringLiteral("Scene: ") + shownName);
  Name->setText(shownName);
  // The file's line breaks are those of a text kept under 80 columns: a
  // blank line parts paragraphs, a single break is a space.
  QString text = description.trimmed();
  // Must come before the split: in "\r\n\r\n" there is no "\n\n" to find, and paragraphs would run
  // together.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList paragraphs = text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
  for (QString& paragraph : paragraphs) paragraph = paragraph.simplified();
  // The list is empty when the description is empty or only white space.
  Description->setText(paragraphs.isEmpty() ? QStringLiteral("(The scene has no description.)")
                                            : paragraphs.join(QStringLiteral("\n\n")));
  File->setText(QStringLiteral("File: ") + path);
  adjustSize();
}

}  // namespace isoshade
