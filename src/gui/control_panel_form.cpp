// The control panel's form: its controls built, captioned and placed, and
// the keyboard's Tab order. What the controls do is in control_panel.cpp
// (ConnectForm and the commands).
#include "gui/control_panel_form.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <array>

#include "app/parameter_slider.h"
#include "app/picture_fields.h"
#include "gui/control_panel.h"
#include "gui/mesh_export.h"
#include "gui/panel_font.h"
#include "gui/qt_text.h"
#include "gui/record_dialog.h"

namespace isoshade {

// Builds the panel from fixed pixel coordinates: BuildForm sizes the window and places the main
// controls, then calls the parameter group and the picture group, which ends with the Clip and
// Look windows. AddText, AddEdit and AddButton make a control as a child of the panel, so Qt
// deletes it with the panel, and return a pointer that the caller keeps in a member for the rest
// of the class. Fields made by AddEdit are also entered in edits_, so they can be found by
// PanelField. PlaceFormulaRow later repeats the first row's coordinates with extra width added, so
// both places must change together.
QLabel* TControl_Panel::AddText(const char* name, const char* text, int left, int top, int width,
                                int height, int fontPixels) {
  auto* label = new QLabel(QString::fromUtf8(text), this);
  label->setObjectName(QString::fromUtf8(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The installed face is often wider than the one the boxes were measured
  // with: a text that would not fit its box is narrowed to fit, so that it
  // does not run under the field beside it.
  QFont font = PanelFont(fontPixels);
  // The text is measured with any '&' in it, so a caption with an Alt letter counts as slightly
  // wider than it is drawn once it has a buddy.
  const int textWidth = QFontMetrics(font).horizontalAdvance(label->text());
  // The stretch is a percentage in whole numbers: a text 80 wide in a box of 67 gets 100 * 67 / 80
  // = 83. It stops at 50 to stay readable; a text 200 wide would ask for 33 and gets 50. The test
  // also keeps the divisor above zero.
  if (textWidth > width) font.setStretch(std::max(50, 100 * width / textWidth));
  label->setFont(font);
  // Measured again because the text can still be too wide, when the limit of 50 was reached or the
  // font does not follow the stretch exactly. The label then grows past its box, with one pixel to
  // spare, so that the text is not cut off.
  const int fittedWidth = QFontMetrics(font).horizontalAdvance(label->text()) + 1;
  label->setGeometry(left, top, std::max(width, fittedWidth), height);
  return label;
}

// The field value is used as the index into edits_, so it must lie below kPanelFieldCount, and a
// field may be added only once: a second call would replace the pointer while the first control
// stayed on the panel.
QLineEdit* TControl_Panel::AddEdit(PanelField field, int left, int top, int width, int height) {
  auto* edit = new QLineEdit(ToQString(FieldText(DefaultPanelFields(), field)), this);
  edit->setObjectName(ToQString(PanelFieldName(field)));
  edit->setGeometry(left, top, width, height);
  // A line edit given a text has its cursor at the end and would show the tail of a long one;
  // position 0 brings the start into view.
  edit->setCursorPosition(0);
  edits_[static_cast<std::size_t>(field)] = edit;
  return edit;
}

QPushButton* TControl_Panel::AddButton(const char* name, const char* caption, int left, int top,
                                       int width, int height) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setObjectName(QString::fromUtf8(name));
  button->setGeometry(left, top, width, height);
  // Strong focus means by Tab as well as by click. Callers whose buttons must stay out of the Tab
  // cycle replace it with ClickFocus after this returns.
  button->setFocusPolicy(Qt::StrongFocus);
  button->setAutoDefault(false);
  return button;
}

void TControl_Panel::BuildForm() {
  setObjectName(QStringLiteral("Control_Panel"));
  setWindowTitle(QStringLiteral("Control Panel"));
  // The edit fields and buttons set no font of their own and inherit this one; labels get theirs
  // from AddText.
  setFont(PanelFont(10));
  move(83, 109);
  // The form's size, wider at the user's wish: the formula field grows
  // (PlaceFormulaRow); the rows below have nothing to gain from height.
  const int height = kPanelClientHeight + kPictureGroupHeight;
  // Equal minimum and maximum heights fix the height, which already includes the picture group,
  // while the width has a lower limit only.
  setMinimumSize(kPanelClientWidth, height);
  setMaximumHeight(height);
  resize(kPanelClientWidth, height);

  EditRov = AddEdit(PanelField::EditRov, 11, 23, 206, 21);
  StaticText1 = AddText("StaticText1", "=0", 224, 24, 16, 17, 10);
  Start_Button = AddButton("Start_Button", "Start", 268, 7, 77, 26);
  Exit_Button = AddButton("Exit_Button", "Exit", 268, 39, 77, 26);
  StaticText2 = AddText("StaticText2", "Definition Set", 24, 56, 67, 17, 10);
  StaticText3 = AddText("StaticText3", "x =", 16, 80, 18, 17, 10);
  EditDefX1 = AddEdit(PanelField::EditDefX1, 40, 80, 41, 21);
  EditDefX2 = AddEdit(PanelField::EditDefX2, 88, 80, 41, 21);
  StaticText4 = AddText("StaticText4", "y =", 16, 104, 18, 17, 10);
  EditDefY1 = AddEdit(PanelField::EditDefY1, 40, 104, 41, 21);
  EditDefY2 = AddEdit(PanelField::EditDefY2, 88, 104, 41, 21);
  StaticText5 = AddText("StaticText5", "z =", 16, 128, 18, 17, 10);
  EditDefZ1 = AddEdit(PanelField::EditDefZ1, 40, 128, 41, 21);
  EditDefZ2 = AddEdit(PanelField::EditDefZ2, 88, 128, 41, 21);
  Label1 = AddText("Label1", "No of Grid Points", 144, 80, 80, 13, 10);
  EditNodalPoints = AddEdit(PanelField::EditNodalPoints, 240, 80, 49, 21);
  Button1 = AddButton("Button1", "Color", 232, 144, 73, 25);
  // A label without text that serves as a colour swatch. Button1 ends at 232 + 73 = 305, so the
  // swatch at 304 overlaps its edge by a pixel; it ends at 345, in line with Start and Exit (268 +
  // 77).
  ColorIndicator = new QLabel(this);
  ColorIndicator->setObjectName(QStringLiteral("ColorIndicator"));
  ColorIndicator->setGeometry(304, 144, 41, 25);
  StaticText10 = AddText("StaticText10", "Perspective", 61, 159, 76, 20, 15);
  StaticText13 = AddText("StaticText13", "Light", 168, 160, 32, 20, 13);
  StaticText7 = AddText("StaticText7", "Horizont. angle", 13, 185, 93, 20, 15);
  EditAlfa = AddEdit(PanelField::EditAlfa, 124, 185, 39, 21);
  EditAlfaLight = AddEdit(PanelField::EditAlfaLight, 170, 185, 41, 21);
  StaticText8 = AddText("StaticText8", "Vertical angle", 13, 211, 86, 20, 15);
  EditBeta = AddEdit(PanelField::EditBeta, 124, 211, 39, 21);
  EditBetaLight = AddEdit(PanelField::EditBetaLight, 170, 211, 41, 21);
  StaticText9 = AddText("StaticText9", "Center Dist", 13, 237, 69, 20, 15);
  EditD = AddEdit(PanelField::EditD, 124, 237, 39, 21);
  StaticText14 = AddText("StaticText14", "2-D Scale", 183, 241, 63, 20, 15);
  StaticText15 = AddText("StaticText15", "x =", 153, 267, 20, 20, 15);
  EditX1 = AddEdit(PanelField::EditX1, 173, 267, 39, 21);
  EditX2 = AddEdit(PanelField::EditX2, 218, 267, 40, 21);
  StaticText16 = AddText("StaticText16", "y =", 153, 293, 21, 20, 15);
  EditY1 = AddEdit(PanelField::EditY1, 173, 293, 39, 21);
  EditY2 = AddEdit(PanelField::EditY2, 218, 293, 40, 21);
  EditY2->setEnabled(false);  // shows the upper bound SetY2 computes

  // The keyboard focus moves through the enabled controls in this order,
  // starting at Start.
  const std::array<QWidget*, 19> focusOrder = {
      Start_Button, EditAlfa,  EditBeta,      EditX1,          EditX2,    EditY1,    Exit_Button,
      EditRov,      EditD,     EditAlfaLight, EditBetaLight,   EditDefX1, EditDefX2, EditDefY1,
      EditDefY2,    EditDefZ1, EditDefZ2,     EditNodalPoints, Button1};
  // setTabOrder puts its second widget directly after its first, so the pairs must be linked from
  // front to back, and only once the controls exist. The 19 entries give 18 links. EditY2 is not
  // in the list because it is disabled.
  for (std::size_t i = 1; i < focusOrder.size(); ++i) {
    setTabOrder(focusOrder[i - 1], focusOrder[i]);
  }
  // The window is not shown yet; Qt remembers the request and gives Start the focus when the
  // window becomes active.
  Start_Button->setFocus(Qt::OtherFocusReason);

  BuildParameterGroup();
  BuildPictureGroup();
}

// Works out the extra width from the panel's current width rather than adding to the old
// positions, so repeated calls do not drift. With the panel 100 wider than kPanelClientWidth the
// field is 306 wide, "=0" stands at 324 and both buttons at 368. With no extra width the result is
// BuildForm's own layout. The four controls must exist before it is called.
void TControl_Panel::PlaceFormulaRow() {
  const int wider = std::max(0, width() - kPanelClientWidth);
  EditRov->setGeometry(11, 23, 206 + wider, 21);
  StaticText1->move(224 + wider, 24);
  Start_Button->move(268 + wider, 7);
  Exit_Button->move(268 + wider, 39);
}

// The group starts where the form's own area ends, in the kPictureGroupHeight that BuildForm added
// to the window. Its rows lie at top (heading), top + 24 (check boxes and back colour), top + 54
// (the three text fields) and top + 82 (Clip and Look); a further row would need a larger group
// height.
void TControl_Panel::BuildPictureGroup() {
  const PictureFields defaults;
  const int top = kPanelClientHeight;
  StaticTextPicture = AddText("StaticTextPicture", "Picture", 13, top, 80, 20, 15);
  // The Tab cycle is the form's own: the picture controls take the focus
  // by a click or by their Alt+letter, and Tab moves on from them.
  auto addCheck = [this](const char* name, const char* caption, int left, int y, int width) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), this);
    check->setObjectName(QString::fromUtf8(name));
    check->setGeometry(left, y, width, 21);
    check->setFocusPolicy(Qt::ClickFocus);
    return check;
  };
  // Alt letters are shared by the whole panel, and S and T belong to parameters; hence the w here,
  // and z and m for Size and Smooth below. A new control needs a letter not yet taken, as Qt does
  // not trigger a shortcut that two controls claim, but only moves between them.
  DepthCheck = addCheck("DepthCheck", "&Depth", 13, top + 24, 70);
  TwoSidedCheck = addCheck("TwoSidedCheck", "T&wo-sided", 88, top + 24, 95);
  ExactCheck = addCheck("ExactCheck", "&Exact", 100, top, 80);
  BackButton = AddButton("BackButton", "&Back", 232, top + 22, 73, 25);
  BackButton->setFocusPolicy(Qt::ClickFocus);
  BackIndicator = new QLabel(this);
  BackIndicator->setObjectName(QStringLiteral("BackIndicator"));
  BackIndicator->setGeometry(304, top + 22, 41, 25);

  auto addField = [this](const char* name, const std::string& text, int left, int y, int width) {
    // Unlike AddEdit this makes no entry in edits_, which holds panel fields only; picture fields
    // are reached through their own members.
    auto* edit = new QLineEdit(QString::fromStdString(text), this);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setGeometry(left, y, width, 21);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
  };
  const int row = top + 54;
  StaticTextAmbient = AddText("StaticTextAmbient", "&Ambient", 13, row, 50, 20, 15);
  EditAmbient = addField("EditAmbient", defaults.Ambient, 66, row, 39);
  StaticTextSize = AddText("StaticTextSize", "Si&ze", 118, row, 30, 20, 15);
  EditSize = addField("EditSize", defaults.Size, 150, row, 72);
  StaticTextSmooth = AddText("StaticTextSmooth", "S&mooth", 232, row, 50, 20, 15);
  EditSmooth = addField("EditSmooth", defaults.Smooth, 290, row, 30);
  // A label acts on its Alt letter only when it has a buddy, which then receives the focus.
  // Without one the '&' would appear in the caption as an ordinary character.
  StaticTextAmbient->setBuddy(EditAmbient);
  StaticTextSize->setBuddy(EditSize);
  StaticTextSmooth->setBuddy(EditSmooth);

  FillBackIndicator();

  // "Export mesh…", owned by the panel, on the group's heading row.
  auto* exportMesh = new MeshExportAction(*this, context_, dialogs_);
  exportMesh->Button->setGeometry(232, top - 2, 113, 24);
  BuildOptionWindows(row + 28);
}

// Both windows are built together with the form, not on the first click. The members for their
// fields are null until then, so code that reads the clip or look options must run after
// BuildForm.
void TControl_Panel::BuildOptionWindows(int top) {
  Clip_Button = AddButton("Clip_Button", "C&lip...", 13, top, 77, 24);
  Clip_Button->setFocusPolicy(Qt::ClickFocus);
  Clip_Button->setToolTip(
      QStringLiteral("Draw only what lies in a region: a sphere, a box, "
                     "half-spaces or G <= 0, with caps"));
  Look_Button = AddButton("Look_Button", "L&ook...", 96, top, 77, 24);
  Look_Button->setFocusPolicy(Qt::ClickFocus);
  Look_Button->setToolTip(
      QStringLiteral("A highlight, a second light, axes, the box and colour by a function"));

  ClipWindow =
      new OptionsWindow(this, QStringLiteral("ClipWindow"), QStringLiteral("Clip"),
                        QStringLiteral("What is drawn is the definition set within all of these; "
                                       "an empty field clips nothing."));
  EditClipSphere =
      ClipWindow->AddText(QStringLiteral("EditClipSphere"), QStringLiteral("Sphere X,Y,Z,R:"),
                          QStringLiteral("Keep what lies inside the sphere of centre "
                                         "X,Y,Z and radius R"));
  EditClipBox =
      ClipWindow->AddText(QStringLiteral("EditClipBox"), QStringLiteral("Box X1,X2,Y1,Y2,Z1,Z2:"),
                          QStringLiteral("Keep what lies inside this box"));
  EditClipPlanes = ClipWindow->AddText(
      QStringLiteral("EditClipPlanes"), QStringLiteral("Planes A,B,C,D; ...:"),
      QStringLiteral("Keep where A*x+B*y+C*z <= D; several planes separated by ';' (at most 32)"));
  EditClipFormula =
      ClipWindow->AddText(QStringLiteral("EditClipFormula"), QStringLiteral("G(x,y,z) <= 0:"),
                          QStringLiteral("Keep where this formula is at most 0"));
  CapsCheck = ClipWindow->AddCheck(
      QStringLiteral("CapsCheck"), QStringLiteral("&Caps: the cut face where F < 0"),
      QStringLiteral("Show the inside as a solid, in the back colour (the lattice view caps "
                     "planes and the box with Depth; the exact view every region)"));
  // The lambda reads the members when the button is clicked, not now. Passing the panel as context
  // ends the connection when the panel is destroyed.
  QObject::connect(Clip_Button, &QPushButton::clicked, this,
                   [this] { ClipWindow->ShowWith(EditClipSphere); });

  LookWindow = new OptionsWindow(this, QStringLiteral("LookWindow"), QStringLiteral("Look"),
                                 QStringLiteral("Light and lines drawn with the surface, "
                                                "and its colour by a function."));
  EditSpecular = LookWindow->AddText(
      QStringLiteral("EditSpecular"), QStringLiteral("Specular (shininess):"),
      QStringLiteral("A white highlight of this shininess from each light, 0 to 10000; 0: none"));
  // The window's AddText takes a name, a caption and a tip but no starting text, so a default has
  // to be set separately.
  EditSpecular->setText(ToQString(PictureFields().Specular));
  EditLight2 =
      LookWindow->AddText(QStringLiteral("EditLight2"), QStringLiteral("Light 2 ALFA,BETA:"),
                          QStringLiteral("A second light at these angles in degrees; empty: none"));
  AxesCheck = LookWindow->AddCheck(QStringLiteral("AxesCheck"), QStringLiteral("&Axes"),
                                   QStringLiteral("Axes through the origin with ticks, numbers "
                                                  "and the letters x, y, z"));
  BoxCheck = LookWindow->AddCheck(QStringLiteral("BoxCheck"), QStringLiteral("&Box"),
                                  QStringLiteral("The definition set's twelve edges"));
  // Supplies the defaults for axis, map and contours. "Color by" and "Color range" are given no
  // text here, since empty has a meaning of its own for them: one colour, and the range of what is
  // drawn.
  const ColorFields color;
  EditColorBy = LookWindow->AddText(
      QStringLiteral("EditColorBy"), QStringLiteral("Color by:"),
      QStringLiteral("Colour the surface by height, gradient (|grad F|), mean-curvature, "
                     "gauss-curvature or a formula C(x,y,z) with K..T; empty: one colour"));
  EditColorAxis =
      LookWindow->AddText(QStringLiteral("EditColorAxis"), QStringLiteral("Color axis:"),
                          QStringLiteral("The height's axis: x, y or z"));
  EditColorAxis->setText(ToQString(color.ColorAxis));
  EditColorMap = LookWindow->AddText(
      QStringLiteral("EditColorMap"), QStringLiteral("Colormap:"),
      QStringLiteral("auto (cool-warm for the curvatures, viridis otherwise), viridis, "
                     "cool-warm or lightness (of the surface colour)"));
  EditColorMap->setText(ToQString(color.ColorMap));
  EditColorRange = LookWindow->AddText(
      QStringLiteral("EditColorRange"), QStringLiteral("Color range LOW,HIGH:"),
      QStringLiteral("The values the map spans; empty: the range of what is drawn"));
  EditContours = LookWindow->AddText(
      QStringLiteral("EditContours"), QStringLiteral("Contours:"),
      QStringLiteral("Level lines at this many evenly spaced values (0 to 10000; 0: none)"));
  EditContours->setText(ToQString(color.Contours));
  LegendCheck = LookWindow->AddCheck(
      QStringLiteral("LegendCheck"), QStringLiteral("L&egend"),
      QStringLiteral("The map and its range as a bar at the picture's right edge"));
  QObject::connect(Look_Button, &QPushButton::clicked, this,
                   [this] { LookWindow->ShowWith(EditSpecular); });
}

// Makes one row for each parameter. The same index p picks the letter, the panel field and the
// entry in ParamRows, so kParameterLetters and kParameterFields must keep the same order;
// otherwise a row would carry one parameter's letter and edit another's value.
void TControl_Panel::BuildParameterGroup() {
  // Below the form's controls, which keep their places. The controls here
  // take the focus by click (and Alt with the parameter's letter), not by
  // Tab: the Tab order stays the form's own.
  StaticTextParameters =
      AddText("StaticTextParameters", "Parameters", 13, kParameterTitleTop, 80, 20, 15);
  Turn_Button = AddButton("Turn_Button", "Turn", 268, kParameterTitleTop - 2, 77, 24);
  Turn_Button->setFocusPolicy(Qt::ClickFocus);
  // Checkable, so the button stays down after a click and a second click releases it; the Play
  // buttons below work the same way.
  Turn_Button->setCheckable(true);
  Turn_Button->setToolTip(QStringLiteral("Turn the surface about the vertical axis (Esc stops)"));
  for (int p = 0; p < kParameterCount; ++p) {
    // Row 0 starts at kParameterRowTop and each later one kParameterRowHeight further down. Within
    // a row the value spans x = 28 to 76, the slider 82 to 212, the range's ends 218 to 254 and
    // 258 to 294, and Play 300 to 345.
    const int top = kParameterRowTop + p * kParameterRowHeight;
    ParameterRow& row = ParamRows[static_cast<std::size_t>(p)];
    const QString letter = QString::fromLatin1(kParameterLetters[static_cast<std::size_t>(p)]);
    // The pointers from qPrintable are valid only until this statement ends. That is enough
    // because AddText copies both texts into QStrings; they must not be stored.
    row.Name = AddText(qPrintable("StaticTextParam" + letter), qPrintable("&" + letter), 13,
                       top + 2, 12, 20, 15);
    // The value is an ordinary panel field, so AddEdit gives it its default text and its place in
    // edits_. The range's ends are not, and are found only through ParamRows.
    row.Value = AddEdit(kParameterFields[static_cast<std::size_t>(p)], 28, top, 48, 21);
    row.Value->setFocusPolicy(Qt::ClickFocus);
    row.Name->setBuddy(row.Value);
    row.Slider = new QSlider(Qt::Horizontal, this);
    row.Slider->setObjectName("SliderParam" + letter);
    row.Slider->setGeometry(82, top, 130, 21);
    // The slider counts whole steps from 0 to kParameterSliderSteps, not parameter values, so its
    // limits stay the same whatever range is typed beside it. It starts at the middle step.
    row.Slider->setRange(0, kParameterSliderSteps);
    row.Slider->setValue(kParameterSliderSteps / 2);
    row.Slider->setFocusPolicy(Qt::ClickFocus);
    // A fresh default for each row, so every parameter starts with the same two range ends.
    const ParameterRangeTexts range;
    row.From = new QLineEdit(QString::fromStdString(range.From), this);
    row.From->setObjectName("EditParamFrom" + letter);
    row.From->setGeometry(218, top, 36, 21);
    row.From->setFocusPolicy(Qt::ClickFocus);
    row.To = new QLineEdit(QString::fromStdString(range.To), this);
    row.To->setObjectName("EditParamTo" + letter);
    row.To->setGeometry(258, top, 36, 21);
    row.To->setFocusPolicy(Qt::ClickFocus);
    row.Play = AddButton(qPrintable("PlayParam" + letter), "Play", 300, top, 45, 21);
    row.Play->setFocusPolicy(Qt::ClickFocus);
    row.Play->setCheckable(true);
    row.Play->setToolTip("Play " + letter + " over its range and back (Esc stops)");
  }
  // "Record…", owned by the panel, on the heading row beside Turn.
  auto* record = new RecordAction(*this, context_, dialogs_);
  // Ends at 186 + 77 = 263, five pixels before Turn at 268, and shares its top and height.
  record->Button->setGeometry(186, kParameterTitleTop - 2, 77, 24);
}

}  // namespace isoshade
