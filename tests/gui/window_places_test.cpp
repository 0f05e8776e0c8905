// The two windows at start: the view window beside the control panel,
// never under it, on common screens; on a screen too narrow for both, the
// panel at the left edge and the view window at the right. Run on screens
// of several sizes (the offscreen platform's configuration, see
// CMakeLists.txt).
#include "gui/window_places.h"

#include <QScreen>
#include <QtTest>

#include "panel_fixture.h"

namespace isoshade {

class WindowPlacesTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;

 private slots:
  void init() { f_.Open(); }
  void cleanup() { f_.Close(); }

  void theViewWindowStandsBesideThePanelOnThisScreen() {
    TControl_Panel& panel = *f_.panel;
    QVERIFY(QTest::qWaitForWindowExposed(&panel, kDeadlineMs));
    QVERIFY(QTest::qWaitForWindowExposed(panel.Draw3D, kDeadlineMs));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect panelFrame = panel.frameGeometry();
    const QRect viewFrame = panel.Draw3D->frameGeometry();
    const QString where = QStringLiteral("screen %1x%2, panel %3,%4 %5x%6, view %7,%8 %9x%10")
                              .arg(screen.width())
                              .arg(screen.height())
                              .arg(panelFrame.x())
                              .arg(panelFrame.y())
                              .arg(panelFrame.width())
                              .arg(panelFrame.height())
                              .arg(viewFrame.x())
                              .arg(viewFrame.y())
                              .arg(viewFrame.width())
                              .arg(viewFrame.height());
    QVERIFY2(screen.contains(viewFrame), qPrintable(where));
    QVERIFY2(screen.contains(panelFrame), qPrintable(where));
    if (panelFrame.width() + viewFrame.width() + kWindowGap > screen.width()) {
      // Too narrow for both (the offscreen platform's own 800 pixels): the
      // panel at the left edge, the view window at the right.
      QCOMPARE(panelFrame.left(), screen.left());
      // (as near the edge as the frame allowed for lets it be)
      QVERIFY2(viewFrame.right() >= screen.right() - 2 * kFrameAllowance, qPrintable(where));
      return;
    }
    QVERIFY2(!viewFrame.intersects(panelFrame), qPrintable(where));
    QVERIFY2(viewFrame.left() > panelFrame.right(), qPrintable(where));
    // The form's own place where the screen has room for it.
    if (screen.width() >= 1024) QCOMPARE(panel.pos(), QPoint(83, 109));
  }

  // A picture larger than the screen, the view window moved under the
  // panel (as a window manager moves a window that does not fit), then
  // made small again: the view window stands beside the panel again.
  void aSmallerPictureGoesBackBesideThePanel() {
    TControl_Panel& panel = *f_.panel;
    QVERIFY(QTest::qWaitForWindowExposed(panel.Draw3D, kDeadlineMs));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (panel.frameGeometry().width() + panel.Draw3D->frameGeometry().width() + kWindowGap >
        screen.width()) {
      QSKIP("the screen is too narrow for both windows side by side");
    }
    panel.Draw3D->SetPictureSize(3000, 3000);
    panel.Draw3D->move(panel.pos());
    panel.Draw3D->SetPictureSize(500, 500);
    QVERIFY(!panel.Draw3D->frameGeometry().intersects(panel.frameGeometry()));
    QVERIFY(panel.Draw3D->frameGeometry().left() > panel.frameGeometry().right());
  }

  void placesOnScreensOfManySizes_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("sideBySide");
    QTest::addColumn<QPoint>("panel");
    QTest::addColumn<QPoint>("view");
    // The panel's frame 372 x 608 at (83, 109); the view window's 516 x 556.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << true << QPoint(83, 109) << QPoint(463, 40);
    QTest::newRow("1280x800") << QSize(1280, 800) << true << QPoint(83, 109) << QPoint(463, 40);
    QTest::newRow("1024x768") << QSize(1024, 768) << true << QPoint(83, 109) << QPoint(463, 40);
    QTest::newRow("900x700") << QSize(900, 700) << true << QPoint(4, 92) << QPoint(384, 40);
    QTest::newRow("800x600") << QSize(800, 600) << false << QPoint(0, 0) << QPoint(284, 40);
    QTest::newRow("short") << QSize(1280, 560) << true << QPoint(83, 0) << QPoint(463, 4);
  }
  void placesOnScreensOfManySizes() {
    QFETCH(QSize, screen);
    QFETCH(bool, sideBySide);
    QFETCH(QPoint, panel);
    QFETCH(QPoint, view);
    const QSize panelFrame(372, 608);
    const QSize viewFrame(516, 556);
    const WindowPlaces places = PlaceWindowsAtStart(QRect(QPoint(83, 109), panelFrame), viewFrame,
                                                    QRect(QPoint(0, 0), screen));
    QCOMPARE(places.Panel, panel);
    QCOMPARE(places.View, view);
    const QRect panelAt(places.Panel, panelFrame);
    const QRect viewAt(places.View, viewFrame);
    QCOMPARE(!panelAt.intersects(viewAt), sideBySide);
    QVERIFY(QRect(QPoint(0, 0), screen)
                .contains(QRect(QPoint(viewAt.x(), 0), QSize(viewAt.width(), 1))));
  }
};

}  // namespace isoshade

QTEST_MAIN(isoshade::WindowPlacesTest)
#include "window_places_test.moc"
