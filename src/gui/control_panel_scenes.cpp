// The control panel's scene files: Open, Save, the Gallery menu, dropped
// files, and the formula language page.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "app/read_scene.h"
#include "app/write_scene.h"
#include "gui/control_panel.h"
#include "gui/dropped_scene.h"
#include "gui/error_caption.h"
#include "gui/error_explanation.h"
#include "gui/field_tooltips.h"
#include "gui/formula_help.h"
#include "gui/gallery_folder.h"
#include "gui/qt_text.h"
#include "gui/record_dialog.h"
#include "gui/scene_info.h"
#include "gui/whole_text_tip.h"

namespace isoshade {

namespace {

QString ErrorCaptionText() { return ToQString(kErrorCaption); }

// The view window's caption as the form sets it.
const QString kViewCaption = QStringLiteral("f(x,y,z)=0 Shade Interpolation");

}  // namespace

// Runs after the form's own controls, the parameter rows and Draw3D exist, because it dereferences
// them without a null test. It is meant for one call: a second would add the same shortcuts again,
// and Qt activates neither of two equal shortcuts in one window. The buttons, keys, gallery
// entries and drops made here lead to the same few handlers further down.
void TControl_Panel::BuildSceneControls() {
  for (int i = 0; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<PanelField>(i);
    Edit(field)->setToolTip(FieldToolTip(field));
  }
  // The free space right of the definition set takes the scene buttons;
  // they stay out of the Tab order, which keeps the form's, and are also
  // reached by their keys.
  Open_Button = AddButton("Open_Button", "Open...", 144, 110, 60, 25);
  Save_Button = AddButton("Save_Button", "Save...", 208, 110, 60, 25);
  Help_Button = AddButton("Help_Button", "Help", 272, 110, 73, 25);
  Gallery_Button = AddButton("Gallery_Button", "Gallery", 13, 293, 77, 25);
  Scene_Button = AddButton("Scene_Button", "Scene...", 13, 264, 77, 25);
  // NoFocus refuses focus by click as well as by Tab, so pressing one of these buttons leaves the
  // cursor in the field being edited.
  for (QPushButton* button :
       {Open_Button, Save_Button, Help_Button, Gallery_Button, Scene_Button}) {
    button->setFocusPolicy(Qt::NoFocus);
  }
  Open_Button->setToolTip(QStringLiteral("Open a scene file (Ctrl+O)"));
  Save_Button->setToolTip(QStringLiteral(
      "Save the fields, the parameters, the colour and the picture options as a scene file "
      "(Ctrl+S)"));
  Help_Button->setToolTip(QStringLiteral("The formula language, the mouse and the keys (F1)"));
  Gallery_Button->setToolTip(QStringLiteral("Open a scene of the gallery of classical surfaces"));
  Button1->setToolTip(QStringLiteral("Choose the colour of the surface"));
  for (const PictureField field :
       {PictureField::Ambient, PictureField::Size, PictureField::Smooth}) {
    PictureEdit(field)->setToolTip(PictureFieldToolTip(field));
  }
  DepthCheck->setToolTip(
      QStringLiteral("Every pixel shows the nearest surface; an eye inside the surface sees it"));
  ExactCheck->setToolTip(QStringLiteral(
      "Cast each pixel's ray and draw the first point where F = 0, without the lattice: "
      "double lines, pinch points, thin walls and F = g\u00b2 are drawn; slower. "
      "Every pixel is then the nearest point, as with Depth"));
  TwoSidedCheck->setToolTip(QStringLiteral(
      "The side where F grows takes the surface colour, the other side the Back colour"));
  BackButton->setToolTip(QStringLiteral("Choose the colour of the back side (turns Two-sided on)"));
  for (const ParameterRow& row : ParamRows) {
    row.From->setToolTip(QStringLiteral("Start of the slider's range and of Play (a number)"));
    row.To->setToolTip(QStringLiteral("End of the slider's range and of Play (a number)"));
    row.Slider->setToolTip(QStringLiteral("Moves the value between the two range fields"));
  }

  QObject::connect(Open_Button, &QPushButton::clicked, this, [this] { OpenScene(); });
  QObject::connect(Save_Button, &QPushButton::clicked, this, [this] { SaveScene(); });
  QObject::connect(Help_Button, &QPushButton::clicked, this, [this] { ShowFormulaHelp(); });
  QObject::connect(Scene_Button, &QPushButton::clicked, this, [this] { ShowSceneInfo(); });
  // A scene stays in view while the formula is its own.
  QObject::connect(EditRov, &QLineEdit::textChanged, this, [this] { ShowSceneState(); });
  // The connection above reacts only to later changes of the formula, so the caption, the button
  // and its tooltip get their first state here. Scene_Button must already exist.
  ShowSceneState();
  // A text wider than its field is read whole in the field's tooltip.
  for (int i = 0; i < kPanelFieldCount; ++i)
    ShowWholeTextInToolTip(Edit(static_cast<PanelField>(i)));
  for (const ParameterRow& row : ParamRows) {
    ShowWholeTextInToolTip(row.From);
    ShowWholeTextInToolTip(row.To);
  }
  for (QLineEdit* edit : {EditAmbient, EditSize, EditSmooth}) ShowWholeTextInToolTip(edit);
  const std::pair<QKeySequence, void (TControl_Panel::*)()> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_O), &TControl_Panel::OpenScene},
      {QKeySequence(Qt::CTRL | Qt::Key_S), &TControl_Panel::SaveScene},
      {QKeySequence(Qt::Key_F1), &TControl_Panel::ShowFormulaHelp},
  };
  // The lambda copies the member pointer, so it stays valid after this local table is gone. The
  // shortcuts have the panel as parent and are deleted with it.
  for (const auto& [key, handler] : keys) {
    auto* shortcut = new QShortcut(key, this);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [this, handler] { (this->*handler)(); });
  }
  // The buttons that take no Tab focus (the form's Tab order stays its
  // own), each reached by a key: as if clicked, so a disabled one does
  // nothing.
  const std::pair<QKeySequence, std::function<QAbstractButton*()>> buttons[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_G), [this] { return Gallery_Button; }},
      {QKeySequence(Qt::CTRL | Qt::Key_I), [this] { return Scene_Button; }},
      {QKeySequence(Qt::CTRL | Qt::Key_R),
       [this]() -> QAbstractButton* {
         // Looked up at each key press, not when the table is built, so the answer is current.
         // With no record action the entry yields null and the key does nothing.
         RecordAction* record = RecordAction::Of(*this);
         return record != nullptr ? record->Button : nullptr;
       }},
      {QKeySequence(Qt::CTRL | Qt::Key_T), [this] { return Turn_Button; }},
      {QKeySequence(Qt::CTRL | Qt::Key_1), [this] { return ParamRows[0].Play; }},
      {QKeySequence(Qt::CTRL | Qt::Key_2), [this] { return ParamRows[1].Play; }},
      {QKeySequence(Qt::CTRL | Qt::Key_3), [this] { return ParamRows[2].Play; }},
      {QKeySequence(Qt::CTRL | Qt::Key_4), [this] { return ParamRows[3].Play; }},
      {QKeySequence(Qt::CTRL | Qt::Key_5), [this] { return ParamRows[4].Play; }},
  };
  for (const auto& [key, button] : buttons) {
    auto* shortcut = new QShortcut(key, this);
    QObject::connect(shortcut, &QShortcut::activated, this, [this, button] {
      QAbstractButton* pressed = button();
      // The null test is for the record entry. The enabled test matters for the Gallery branch
      // below, which does not go through click() and so lacks its check for a disabled button.
      if (pressed == nullptr || !pressed->isEnabled()) return;
      if (pressed == Gallery_Button) {
        // The gallery button has a menu and no clicked handler, so its key opens the menu
        // directly.
        Gallery_Button->showMenu();
      } else {
        pressed->click();
      }
    });
  }
  // F1 in the view window too: the picture is where a formula goes wrong.
  auto* viewHelp = new QShortcut(QKeySequence(Qt::Key_F1), Draw3D);
  // By default a QShortcut works only while its parent's window is active, so the panel's own F1
  // is not heard in the view window. This second one belongs to Draw3D but calls the same handler.
  QObject::connect(viewHelp, &QShortcut::activated, this, [this] { ShowFormulaHelp(); });

  // The gallery's scenes by name (a file's name where the scene has none),
  // sorted by that name without regard to case.
  auto* gallery = new QMenu(Gallery_Button);
  gallery->setObjectName(QStringLiteral("GalleryMenu"));
  // The folder is listed once, while the panel is built, so files added later do not appear in the
  // menu. An empty folder name skips the scan and leads to the disabled entry below.
  const QString folder = GalleryFolder();
  if (!folder.isEmpty()) {
    const QDir dir(folder);
    std::vector<std::pair<QString, QString>> scenes;  // title, path
    for (const QString& file : dir.entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name)) {
      const QString path = dir.filePath(file);
      Scene scene;
      // A file that cannot be read is still listed, under its file name; choosing it reads it
      // again in LoadScene(), which reports the fault. A readable torus.toml named "Torus" is
      // listed as Torus, and without a name as torus.toml.
      const QString title =
          ReadSceneFile(path.toStdString(), scene).Message.empty() ? ToQString(scene.Name) : file;
      scenes.emplace_back(title.isEmpty() ? file : title, path);
    }
    // Stable, so scenes whose names differ only in case, or not at all, keep the file name order
    // that entryList() gave them.
    std::stable_sort(scenes.begin(), scenes.end(), [](const auto& a, const auto& b) {
      return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [title, path] : scenes) {
      QAction* action = gallery->addAction(title);
      action->setData(path);
      // The path is captured by value because the list of scenes ends with this function, while
      // the menu entries live on.
      QObject::connect(action, &QAction::triggered, this, [this, path] { LoadScene(path); });
    }
  }
  if (gallery->isEmpty())
    gallery->addAction(QStringLiteral("(no gallery found)"))->setEnabled(false);
  // setMenu() does not take ownership; the menu is deleted with the button because it was created
  // as its child.
  Gallery_Button->setMenu(gallery);

  // The panel handles drops in its own dragEnterEvent() and dropEvent(), the view window through
  // the handler set here. Both end in LoadScene(), so the same refusals apply.
  setAcceptDrops(true);
  Draw3D->setAcceptDrops(true);
  Draw3D->SetDropHandler([this](const QString& path) { LoadScene(path); });
}

// The name and description go along only while the formula is still the scene's own. After an edit
// the result has neither, so a changed surface is not saved under the old scene's name.
Scene TControl_Panel::CurrentScene() const {
  Scene scene;
  if (SceneInView()) {
    scene.Name = sceneName_;
    scene.Description = sceneDescription_;
  }
  scene.Fields = ReadFields();
  scene.Color = context_.View.Surface;
  scene.Picture = ReadPictureFields();
  return scene;
}

void TControl_Panel::OpenScene() {
  // Tested before the dialog so that no file is asked for in vain. LoadScene() tests again, since
  // the gallery and dropped files reach it without passing here.
  if (running_ || quitting_) return;
  const QString path = dialogs_.ChooseSceneFile(this, false, GalleryFolder());
  if (!path.isEmpty()) LoadScene(path);
}

// Allowed during a run, unlike opening, because it writes nothing into the fields. A cancelled
// dialog or a refused replacement ends it before anything is written.
void TControl_Panel::SaveScene() {
  const QString path = dialogs_.ChooseSceneFile(this, true, QDir::currentPath());
  if (path.isEmpty() || !MayReplace(dialogs_, this, path)) return;
  // Taken after the dialogs, and the same copy is used for the file and for the scene in view, so
  // the two agree.
  const Scene scene = CurrentScene();
  const std::string failure = WriteSceneFile(scene, path.toStdString());
  if (!failure.empty()) {
    dialogs_.ShowError(this, ErrorCaptionText(), ToQString(failure), QString());
    return;
  }
  // The file saved is the scene in view from here on, as if opened.
  sceneName_ = scene.Name;
  // If the formula had been edited, name and description are empty here and replace the old ones.
  // Saved as wave.toml, such a scene is then titled "wave" from its file name.
  sceneDescription_ = scene.Description;
  sceneFormula_ = EditRov->text();
  scenePath_ = path;
  sceneOpened_ = true;
  ShowSceneState();
}

// Reads the file, lets the explorer accept or refuse it, fills the controls, records the scene as
// the one in view, and then either reports a faulty field or calls Plocha(). Recording comes after
// filling, so the signals sent meanwhile still see the previous scene's data.
void TControl_Panel::LoadScene(const QString& path) {
  if (running_ || quitting_) return;  // a scene never changes the fields of a run
  Scene scene;
  const SceneReadResult read = ReadSceneFile(path.toStdString(), scene);
  // The explorer takes the scene's window (made for its own picture size).
  if (explorer_.TakeScene(read, scene) == SceneTaken::Refused) {
    // No control has been written yet, so after a refusal the form and the scene in view stay as
    // they were.
    dialogs_.ShowError(this, ErrorCaptionText(), ToQString(read.Message), QString());
    return;
  }
  for (int i = 0; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<PanelField>(i);
    Edit(field)->setText(ToQString(FieldText(scene.Fields, field)));
    // setText() leaves the cursor at the end, which would show the tail of a long text; position 0
    // shows its beginning.
    Edit(field)->setCursorPosition(0);
  }
  // Both ends of the range are written before editingFinished is emitted, so its handlers find the
  // new range. The signal has to be sent by hand because setText() does not emit it.
  for (int p = 0; p < kParameterCount; ++p) {
    const ParameterRow& row = ParamRows[static_cast<std::size_t>(p)];
    const ParameterRangeTexts& range = scene.Fields.ParamRanges[static_cast<std::size_t>(p)];
    row.From->setText(ToQString(range.From));
    row.From->setCursorPosition(0);
    row.To->setText(ToQString(range.To));
    row.To->setCursorPosition(0);
    // The slider follows the value as when it is typed.
    Q_EMIT row.Value->editingFinished();
  }
  context_.View.Surface = scene.Color;
  FillColorIndicator();
  const PictureFields& picture = scene.Picture;
  // setChecked() emits toggled when the state changes, so anything connected to these boxes runs
  // here, before the rest of the scene is in place.
  DepthCheck->setChecked(picture.Depth);
  TwoSidedCheck->setChecked(picture.TwoSided);
  ExactCheck->setChecked(picture.Exact);
  backColor_ = picture.BackColor;
  FillBackIndicator();
  for (const PictureField field :
       {PictureField::Ambient, PictureField::Size, PictureField::Smooth}) {
    // Smooth is the fallback of this chain, so a field added to the loop needs a branch of its own
    // or it would receive Smooth's text.
    const std::string& text = field == PictureField::Ambient ? picture.Ambient
                              : field == PictureField::Size  ? picture.Size
                                                             : picture.Smooth;
    PictureEdit(field)->setText(ToQString(text));
    PictureEdit(field)->setCursorPosition(0);
  }
  // The clip region and the look, in their windows.
  for (const ClipField field :
       {ClipField::Sphere, ClipField::Box, ClipField::Planes, ClipField::Formula}) {
    // These controls are used without a null test, so they must exist before the first scene is
    // loaded, even if their windows were never shown.
    ClipEdit(field)->setText(ToQString(ClipFieldText(picture.Clip, field)));
    ClipEdit(field)->setCursorPosition(0);
  }
  CapsCheck->setChecked(picture.Clip.Caps);
  for (const LookField field : {LookField::Specular, LookField::Light2}) {
    LookEdit(field)->setText(ToQString(LookFieldText(picture, field)));
    LookEdit(field)->setCursorPosition(0);
  }
  AxesCheck->setChecked(picture.Axes);
  BoxCheck->setChecked(picture.Box);
  for (const ColorField field : {ColorField::ColorBy, ColorField::ColorAxis, ColorField::ColorMap,
                                 ColorField::ColorRange, ColorField::Contours}) {
    // The cast is unchecked: each field listed in this loop has to be a QLineEdit.
    auto* edit = static_cast<QLineEdit*>(ColorEdit(field));
    edit->setText(ToQString(ColorFieldText(picture.Color, field)));
    edit->setCursorPosition(0);
  }
  LegendCheck->setChecked(picture.Color.Legend);
  sceneName_ = scene.Name;
  sceneDescription_ = scene.Description;
  sceneFormula_ = ToQString(scene.Fields.EditRov);
  scenePath_ = path;
  sceneOpened_ = true;
  // Needed although textChanged is connected to it: that signal came before the new scene was
  // recorded, and does not come at all if the formula is the same as before.
  ShowSceneState();
  if (read.HasField) {
    // The panel's message for the field, with where the text came from;
    // the field takes the focus as after Start.
    const std::string formula = EditRov->text().toStdString();
    dialogs_.ShowError(this, ToQString(ErrorCaption(read.FieldMessage)), ToQString(read.Message),
                       ErrorExplanation(read.FieldMessage, read.Field, formula));
    // Done after the box is closed. The scene stays loaded with its faulty text so that it can be
    // corrected in place, and the return skips Plocha().
    PointToField(read.FieldMessage, read.Field);
    return;
  }
  Plocha();
}

// Compares the exact text, so one added space ends the view and removing it brings the scene back.
// Changes to parameters or colours do not count. The flag is needed because two empty texts would
// otherwise match before a scene was opened.
bool TControl_Panel::SceneInView() const {
  return sceneOpened_ && EditRov->text() == sceneFormula_;
}

void TControl_Panel::ShowSceneState() {
  const bool inView = SceneInView();
  const QString name = ToQString(sceneName_);
  const QString title = name.isEmpty() ? QFileInfo(scenePath_).completeBaseName() : name;
  Draw3D->setWindowTitle(inView ? title + QStringLiteral(" \u2014 ") + kViewCaption : kViewCaption);
  // Disabling the button also silences Ctrl+I, whose handler tests isEnabled().
  Scene_Button->setEnabled(inView);
  Scene_Button->setToolTip(inView ? QStringLiteral("About the scene in view: ") + title
                                  : QStringLiteral("About the scene in view (none: open one from "
                                                   "the Gallery or with Open...)"));
  // The window is created on first request by ShowSceneInfo(), so until then there is nothing to
  // update.
  if (SceneWindow == nullptr) return;
  if (inView) {
    SceneWindow->SetScene(name, ToQString(sceneDescription_), scenePath_);
  } else {
    SceneWindow->hide();  // what it tells is no longer what is in view
  }
}

void TControl_Panel::ShowSceneInfo() {
  if (!SceneInView()) return;
  // Created once and reused, with the panel as parent. The contents are set again on each call,
  // before the window is shown.
  if (SceneWindow == nullptr) SceneWindow = new SceneInfo(this);
  SceneWindow->SetScene(ToQString(sceneName_), ToQString(sceneDescription_), scenePath_);
  SceneWindow->show();
  SceneWindow->raise();
  SceneWindow->activateWindow();
}

void TControl_Panel::ShowFormulaHelp() {
  if (FormulaHelp == nullptr) FormulaHelp = CreateFormulaHelp(this);
  FormulaHelp->show();
  // If the window is already open behind others, show() alone changes nothing; these two calls
  // bring it forward.
  FormulaHelp->raise();
  FormulaHelp->activateWindow();
}

void TControl_Panel::dragEnterEvent(QDragEnterEvent* event) {
  // Without acceptance here Qt delivers no drop to the panel, so other data is turned away while
  // still being dragged.
  if (!DroppedSceneFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TControl_Panel::dropEvent(QDropEvent* event) {
  const QString path = DroppedSceneFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // During a run the drop is accepted but LoadScene() returns without changing anything.
  LoadScene(path);
}

}  // namespace isoshade
