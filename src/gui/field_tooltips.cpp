/*
 * Maps a panel or picture field to a fixed English text through two independent switches that keep
 * no state. The texts carry units and accepted ranges, so a limit changed elsewhere has to be
 * changed here by hand as well. Neither switch has a default label; a value outside the cases ends
 * at the empty string after the switch.
 */
#include "gui/field_tooltips.h"

namespace isoshade {

QString FieldToolTip(PanelField field) {
  switch (field) {
    case PanelField::EditRov:
      return QStringLiteral(
          "The formula F(x,y,z); the surface F = 0 is drawn. Variables x y z, numbers with . or "
          ",, operators + - * / ^, functions such as sin(x). F1 explains the language.");
    case PanelField::EditX1:
      return QStringLiteral("2-D window: left edge of the picture, in picture-plane units");
    case PanelField::EditX2:
      return QStringLiteral("2-D window: right edge of the picture, in picture-plane units");
    case PanelField::EditY1:
      return QStringLiteral("2-D window: bottom edge of the picture, in picture-plane units");
    // InteractiveView::Zoom, for one, writes the other three edges and then has SetY2() fill this
    // field.
    case PanelField::EditY2:
      return QStringLiteral(
          "2-D window: top edge, computed from the other three to keep the picture's aspect");
    case PanelField::EditDefX1:
      return QStringLiteral("Definition set: smallest x searched for the surface, world units");
    case PanelField::EditDefX2:
      return QStringLiteral("Definition set: largest x searched for the surface, world units");
    case PanelField::EditDefY1:
      return QStringLiteral("Definition set: smallest y searched for the surface, world units");
    case PanelField::EditDefY2:
      return QStringLiteral("Definition set: largest y searched for the surface, world units");
    case PanelField::EditDefZ1:
      return QStringLiteral("Definition set: smallest z searched for the surface, world units");
    case PanelField::EditDefZ2:
      return QStringLiteral("Definition set: largest z searched for the surface, world units");
    case PanelField::EditNodalPoints:
      return QStringLiteral(
          "Grid points along the widest side of the definition set, a whole number from 2 to "
          "101; more points give a finer surface and take longer");
    case PanelField::EditAlfa:
      return QStringLiteral("Horizontal angle of the eye around the z axis, degrees");
    case PanelField::EditBeta:
      return QStringLiteral("Vertical angle of the eye above the x-y plane, degrees");
    case PanelField::EditAlfaLight:
      return QStringLiteral("Horizontal angle of the light around the z axis, degrees");
    case PanelField::EditBetaLight:
      return QStringLiteral("Vertical angle of the light above the x-y plane, degrees");
    case PanelField::EditD:
      return QStringLiteral("Distance of the eye from the origin, world units");
    // The five parameters share one text, which is why it says "this parameter" and names none of
    // them.
    case PanelField::EditParamK:
    case PanelField::EditParamN:
    case PanelField::EditParamR:
    case PanelField::EditParamS:
    case PanelField::EditParamT:
      return QStringLiteral(
          "Value of this parameter of the formula (a number, no unit); the slider moves it "
          "between the two range fields beside it and redraws at once");
  }
  // Reached only by a value that matches no case; without a default label, compilers that check
  // switches over enums can warn about a new field that has no text.
  return {};
}

QString PictureFieldToolTip(PictureField field) {
  switch (field) {
    case PictureField::Ambient:
      return QStringLiteral(
          "Ambient light: the share of its colour a part facing away from the light keeps, per "
          "cent from 0 to 100 (0: unlit parts are black)");
    case PictureField::Size:
      return QStringLiteral(
          "Size of the picture in pixels: W for a square, or WxH; 16 to 8000 a side");
    // In the terms of this text, N = 4 draws a 500x500 picture as 2000x2000, so 16 drawn pixels go
    // into each one shown.
    case PictureField::Smooth:
      return QStringLiteral(
          "Smoothing: draws N x N times larger and averages each block into one pixel, a whole "
          "number from 1 (off) to 4");
  }
  // A widget given this empty text shows no tooltip in Qt.
  return {};
}

}  // namespace isoshade
