// The control panel Control_Panel: the formula, the definition set, the grid
// points, the view and light angles, the eye distance, the 2-D window and
// the colour, with Start, Exit and Color. In: the engine context (owned by
// the program), the dialogs and the action that ends the program. Out: runs
// of the Start command drawn into the view window Draw3D, which it creates.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "app/clip_fields.h"
#include "app/color_fields.h"
#include "app/engine_context.h"
#include "app/explorer.h"
#include "app/look_fields.h"
#include "app/panel_fields.h"
#include "app/picture_fields.h"
#include "app/scene.h"
#include "app/start_pipeline.h"
#include "gui/options_window.h"
#include "gui/user_dialogs.h"
#include "gui/view_window.h"

namespace isoshade {

class InteractiveView;
class SceneInfo;

// The controls of one of the formula's parameters K, N, R, S, T: its value
// field (a panel field), a slider over its range, the range's two ends and
// the button that plays the range.
struct ParameterRow {
  QLabel* Name = nullptr;
  QLineEdit* Value = nullptr;
  QSlider* Slider = nullptr;
  QLineEdit* From = nullptr;
  QLineEdit* To = nullptr;
  QPushButton* Play = nullptr;
};

class TControl_Panel final : public QWidget {
 public:
  // Builds the form, then runs SetDraw3D, which creates, prepares and shows
  // the view window. The panel itself is shown by the caller. quit ends the
  // program's event loop; it is called at most once.
  TControl_Panel(EngineContext& context, UserDialogs& dialogs, std::function<void()> quit);
  ~TControl_Panel() override;

  // Start: draws the surface from the fields. While a run draws, it stops
  // that run at its next progress point and then starts afresh.
  void Plocha();
  // Cancel (the view window's button, Esc): the run drawing now stops at
  // its next progress point, keeping what it drew. Nothing otherwise.
  void CancelRun();
  // Leaving EditX1, EditX2 or EditY1: WinX1..WinY2 and the text of EditY2.
  void SetY2();
  // Color: the colour dialog, then the indicator.
  void SetColor();
  // Exit: hides the view window and ends the program; a run in progress
  // stops at its next progress point.
  void Exit();

  // Back: the colour dialog for the back colour, then its indicator.
  void SetBackColor();
  // The view window resized by hand to a picture area of width x height:
  // Size takes it, EditY2 follows, and the picture is drawn again.
  void SetPictureSize(int width, int height);
  // Size left or Start pressed with a Size other than the 2-D window was
  // made for: x1, x2 and y1 take RefitWindow's bounds (BoundText), as
  // `render --size` writes them for a square window, and EditY2 follows.
  // A Size that does not read changes nothing (Start reports it).
  void FitWindowToSize();

  // The texts of the edit fields and of the parameters' ranges.
  PanelFields ReadFields() const;
  // The explorer holding the panel's texts, colour and picture size as
  // they are now, for a gesture; ShowExplored then writes the texts the
  // gesture changed back into their fields.
  Explorer& Explored();
  void ShowExplored();
  // The picture options' check boxes, back colour and texts.
  PictureFields ReadPictureFields() const;
  // The edit control of one picture option.
  QLineEdit* PictureEdit(PictureField field) const;
  // The edit control of one field.
  QLineEdit* Edit(PanelField field) const;

  // Scene files. Open (Ctrl+O) and Save (Ctrl+S) ask for a file; the
  // Gallery button's menu opens a scene of the gallery; a scene file dropped
  // on either window opens it. Opening puts the scene's texts into the
  // fields (the parameters' ranges too, their sliders following), its
  // colour into the view and its picture options into the Picture group,
  // then draws it; a file that is no scene shows one message and changes
  // nothing.
  void OpenScene();
  void SaveScene();
  void LoadScene(const QString& path);
  // The scene the panel holds now; it carries the name and description of
  // the scene last opened while the formula is that scene's.
  Scene CurrentScene() const;
  // A scene is in view: one was opened and the formula field holds its
  // formula. The view window's caption then begins with the scene's name
  // (its file's where it has none), and Scene… shows its description.
  bool SceneInView() const;
  // Scene…: the window with the name, the description and the file of the
  // scene in view (the button is disabled while there is none).
  void ShowSceneInfo();
  // F1 or Help: the formula language page.
  void ShowFormulaHelp();

  bool Running() const { return running_; }
  // Exit was pressed or the view window closed: the program is ending.
  // Long work reads it on its own thread (RunProgressTask).
  bool Quitting() const { return quitting_.load(std::memory_order_relaxed); }
  // Runs of Start begun since the panel was created.
  int RunsStarted() const { return runsStarted_; }
  // The shortest time between two repaints while a run draws; zero repaints
  // at every hundredth triangle. Used to measure what the repaints cost.
  void SetMinRepaintInterval(std::chrono::steady_clock::duration interval) {
    minRepaintInterval_ = interval;
  }
  // How long a run draws before Start is shown inactive; zero shows it at
  // the first progress point.
  void SetBusyDelay(std::chrono::steady_clock::duration delay) { busyDelay_ = delay; }

  // Controls, named as on the form.
  QLineEdit* EditRov;
  QLabel* StaticText1;
  QPushButton* Start_Button;
  QPushButton* Exit_Button;
  QLabel* StaticText2;
  QLabel* StaticText3;
  QLineEdit* EditDefX1;
  QLineEdit* EditDefX2;
  QLabel* StaticText4;
  QLineEdit* EditDefY1;
  QLineEdit* EditDefY2;
  QLabel* StaticText5;
  QLineEdit* EditDefZ1;
  QLineEdit* EditDefZ2;
  QLabel* Label1;
  QLineEdit* EditNodalPoints;
  QPushButton* Button1;
  QLabel* ColorIndicator;
  QLabel* StaticText10;
  QLabel* StaticText13;
  QLabel* StaticText7;
  QLineEdit* EditAlfa;
  QLineEdit* EditAlfaLight;
  QLabel* StaticText8;
  QLineEdit* EditBeta;
  QLineEdit* EditBetaLight;
  QLabel* StaticText9;
  QLineEdit* EditD;
  QLabel* StaticText14;
  QLabel* StaticText15;
  QLineEdit* EditX1;
  QLineEdit* EditX2;
  QLabel* StaticText16;
  QLineEdit* EditY1;
  QLineEdit* EditY2;

  QPushButton* Open_Button;
  QPushButton* Save_Button;
  QPushButton* Help_Button;
  QPushButton* Gallery_Button;
  QPushButton* Scene_Button;
  QWidget* FormulaHelp = nullptr;    // created on first use
  SceneInfo* SceneWindow = nullptr;  // created on first use
  // The picture options, in a group below the form's controls.
  QLabel* StaticTextPicture;
  QCheckBox* DepthCheck;
  QCheckBox* TwoSidedCheck;
  QCheckBox* ExactCheck;  // on the group's heading row
  QPushButton* BackButton;
  QLabel* BackIndicator;
  QLabel* StaticTextAmbient;
  QLineEdit* EditAmbient;
  QLabel* StaticTextSize;
  QLineEdit* EditSize;
  QLabel* StaticTextSmooth;
  QLineEdit* EditSmooth;
  // Clip… and Look… on the group's last row, each opening its window of
  // fields: the clip region (sphere, box, planes, G, caps) and the look
  // (highlight, second light, axes, box, colour by a function).
  QPushButton* Clip_Button = nullptr;
  QPushButton* Look_Button = nullptr;
  OptionsWindow* ClipWindow = nullptr;
  QLineEdit* EditClipSphere = nullptr;
  QLineEdit* EditClipBox = nullptr;
  QLineEdit* EditClipPlanes = nullptr;
  QLineEdit* EditClipFormula = nullptr;
  QCheckBox* CapsCheck = nullptr;
  OptionsWindow* LookWindow = nullptr;
  QLineEdit* EditSpecular = nullptr;
  QLineEdit* EditLight2 = nullptr;
  QCheckBox* AxesCheck = nullptr;
  QCheckBox* BoxCheck = nullptr;
  // The colour by a function, in the Look window below the lines.
  QLineEdit* EditColorBy = nullptr;
  QLineEdit* EditColorAxis = nullptr;
  QLineEdit* EditColorMap = nullptr;
  QLineEdit* EditColorRange = nullptr;
  QLineEdit* EditContours = nullptr;
  QCheckBox* LegendCheck = nullptr;
  QLineEdit* ClipEdit(ClipField field) const;
  QLineEdit* LookEdit(LookField field) const;
  // A colour field's widget: its text field, or the Legend check box.
  QWidget* ColorEdit(ColorField field) const;
  // A picture option's fault: its field, on the panel or in its window,
  // takes the focus with its text selected.
  void PointToPictureField(const ReadPictureResult& read);

  // The view window, created by SetDraw3D; lives as long as the panel.
  TDraw3D* Draw3D = nullptr;

  // The group "Parameters" below the form's controls.
  QLabel* StaticTextParameters = nullptr;
  QPushButton* Turn_Button = nullptr;
  std::array<ParameterRow, kParameterCount> ParamRows{};

  // The mouse, the sliders and the animation (created with the panel).
  InteractiveView& Interaction() const { return *interaction_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  class RunScope;

  // The form (control_panel_form.cpp): builds and places the controls;
  // BuildForm ends with the groups "Parameters" and "Picture" below them.
  void BuildForm();
  void BuildParameterGroup();
  void BuildPictureGroup();
  void BuildOptionWindows(int top);
  // The formula's row across the panel's width: the field grows with the
  // panel, "=0", Start and Exit keep to its right edge.
  void PlaceFormulaRow();
  QLabel* AddText(const char* name, const char* text, int left, int top, int width, int height,
                  int fontPixels);
  QLineEdit* AddEdit(PanelField field, int left, int top, int width, int height);
  QPushButton* AddButton(const char* name, const char* caption, int left, int top, int width,
                         int height);
  // What the form's buttons and fields do when pressed, or left.
  void ConnectForm();
  void BuildSceneControls();
  void SetDraw3D();
  // The caption of the view window, Scene…'s state and its window, after a
  // scene was opened or the formula changed.
  void ShowSceneState();
  void FillColorIndicator();
  void FillBackIndicator();
  // The picture's size for the 2-D window's aspect: the Size field's when it
  // reads, the picture's own otherwise.
  std::pair<int, int> AspectSize() const;
  // A text written into a field, its start in view, when it differs.
  void ShowText(QLineEdit* edit, const std::string& text);
  void RequestQuit();
  void ShowRunMessage(const StartResult& result);
  // One run of Start (Plocha repeats it when a Start came during it).
  void RunStart();
  // Gives the field the focus for a message about it: a number's text
  // selected, the formula's cursor where reading stopped.
  void PointToField(std::string_view message, PanelField which);

  EngineContext& context_;
  UserDialogs& dialogs_;
  std::function<void()> quit_;
  std::unique_ptr<TDraw3D> draw3D_;
  // After draw3D_: ends (with its drawing thread) before the window goes.
  std::unique_ptr<InteractiveView> interaction_;
  std::array<QLineEdit*, kPanelFieldCount> edits_{};
  std::chrono::steady_clock::duration minRepaintInterval_ = std::chrono::milliseconds(15);
  std::chrono::steady_clock::duration busyDelay_ = std::chrono::milliseconds(100);
  bool running_ = false;
  bool cancelRequested_ = false;   // the run stops at its next progress point
  bool restartRequested_ = false;  // and Start runs again after it
  std::atomic<bool> quitting_{false};
  int runsStarted_ = 0;
  // Name, description, formula and file of the scene last opened.
  std::string sceneName_;
  std::string sceneDescription_;
  QString sceneFormula_;
  QString scenePath_;
  bool sceneOpened_ = false;
  // The gestures' state; its WindowSize is the picture size the 2-D
  // window's bounds are for.
  Explorer explorer_;
  Rgb backColor_ = kDefaultBackColor;
};

}  // namespace isoshade
