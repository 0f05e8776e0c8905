// The view window: the whole 500 x 500 picture on screen, straight from the
// engine's bitmap, and Ctrl+S saving it as PNG (asking before replacing a
// file).
#include <QClipboard>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/save_picture.h"
#include "panel_fixture.h"

namespace isoshade {

namespace {

// Drives the view window through the fixture's control panel, which init opens afresh and cleanup
// closes around each test. Some tests write marked pixels straight into the engine's bitmap, then
// read them back from a grab of the window or from a saved PNG; one lets the panel draw its own
// surface instead. The dialogs are fakes: a test queues their answers before it saves, then looks
// at what was asked and which errors were reported. SetPixel writes a pixel in the bitmap's byte
// order, which is blue, green, red.
void SetPixel(Bitmap24& bitmap, int x, int y, Rgb color) {
  std::uint8_t* pixel = bitmap.Row(y) + 3 * x;
  pixel[0] = color.Blue;
  pixel[1] = color.Green;
  pixel[2] = color.Red;
}

QColor ToQColor(Rgb color) { return QColor(color.Red, color.Green, color.Blue); }

// Four distinct corners and a distinct pixel beside each of them, so that
// a picture shifted by one pixel in any direction shows.
struct Mark {
  QPoint Where;
  Rgb Color;
};
// The inner neighbours matter as much as the corners: in a picture shifted by one pixel right and
// down, (1, 1) would show the red of (0, 0) instead of its own green.
const Mark kMarks[] = {
    {{0, 0}, {200, 0, 0}},     {{1, 1}, {0, 200, 0}},     {{499, 0}, {0, 0, 200}},
    {{498, 1}, {200, 200, 0}}, {{0, 499}, {0, 200, 200}}, {{1, 498}, {200, 0, 200}},
    {{499, 499}, {90, 0, 0}},  {{498, 498}, {0, 90, 0}},  {{250, 250}, {0, 0, 90}},
};

}  // namespace

class ViewWindowTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;

  // Changes only the engine's bitmap. A test that grabs the window must call RepaintPicture
  // afterwards, while the saving tests need no repaint.
  void MarkPicture() {
    for (const Mark& mark : kMarks) {
      SetPixel(f_.context->Images.Image, mark.Where.x(), mark.Where.y(), mark.Color);
    }
  }

 private slots:
  void init() { f_.Open(); }
  void cleanup() { f_.Close(); }

  // The status line's detail takes the room its text leaves; one too long
  // for it is elided in the middle and shown whole in its tooltip, never
  // cut at an edge.
  void aLongStatusDetailIsElidedAndWholeInItsTooltip() {
    TDraw3D& view = *f_.panel->Draw3D;
    view.ShowStatus(QStringLiteral("33168 triangles in 15 ms"));
    view.ShowStatusDetail(QStringLiteral("2525 left out"));
    QCOMPARE(view.StatusDetail->text(), QStringLiteral("2525 left out"));
    QVERIFY(view.StatusDetail->toolTip().isEmpty());

    const QString whole = QStringLiteral(
        "4000 drawn, 400 left out at the eye's plane, 2525 left out past the picture's edge  "
        "24.8 fps");
    view.ShowStatusDetail(whole);
    QCOMPARE(view.StatusDetailText(), whole);
    QCOMPARE(view.StatusDetail->toolTip(), whole);
    const QString shown = view.StatusDetail->text();
    QVERIFY2(shown != whole && shown.startsWith(QStringLiteral("4000 drawn")) &&
                 shown.endsWith(QStringLiteral("24.8 fps")),
             qPrintable(shown));
    const QFontMetrics metrics(view.StatusDetail->font());
    QVERIFY(metrics.horizontalAdvance(shown) <= view.StatusDetail->contentsRect().width());
    const int statusEnd =
        view.StatusLine->indent() +
        QFontMetrics(view.StatusLine->font()).horizontalAdvance(view.StatusLine->text());
    QVERIFY(view.StatusDetail->x() >= statusEnd);

    view.ShowStatus(QStringLiteral("next"));  // a new status empties the detail
    QVERIFY(view.StatusDetailText().isEmpty());
    QVERIFY(view.StatusDetail->text().isEmpty());
  }

  void theWholePictureIsShownFromTheTopLeftCorner() {
    TDraw3D& view = *f_.panel->Draw3D;
    QCOMPARE(view.Image->geometry(), QRect(0, 0, 500, 500));
    // Mapping the image's origin into the window also catches an offset from a widget between the
    // two, which geometry alone, being relative to the parent, would not show.
    QCOMPARE(view.Image->mapTo(&view, QPoint(0, 0)), QPoint(0, 0));
    QVERIFY(view.width() == 500 && view.height() >= 500);
    MarkPicture();
    view.RepaintPicture();
    const QImage shown = view.grab(QRect(0, 0, 500, 500)).toImage();
    QCOMPARE(shown.size(), QSize(500, 500));
    for (const Mark& mark : kMarks) {
      QCOMPARE(shown.pixelColor(mark.Where), ToQColor(mark.Color));
    }
    // (2, 2) lies just inside the mark at (1, 1) and is itself unmarked, so it must still have the
    // white background.
    QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::white));
  }

  void theDrawnSurfaceIsWhatTheWindowShows() {
    f_.panel->Plocha();
    const QImage shown = f_.panel->Draw3D->grab(QRect(0, 0, 500, 500)).toImage();
    // Every seventh pixel in both directions is compared, which covers the whole picture without a
    // grab lookup for each pixel.
    for (int y = 0; y < kPictureSide; y += 7) {
      for (int x = 0; x < kPictureSide; x += 7) {
        QCOMPARE(shown.pixelColor(x, y), ToQColor(f_.Pixel(x, y)));
      }
    }
  }

  void ctrlSSavesThePictureAsPng() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TDraw3D& view = *f_.panel->Draw3D;
    view.activateWindow();
    // The key press is meant for the active window, so the test waits for activation before it
    // sends Ctrl+S.
    QVERIFY(QTest::qWaitForWindowActive(&view, kDeadlineMs));
    MarkPicture();

    // Cancelling the file dialog saves nothing and says nothing.
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QDir(dir.path()).isEmpty());

    const QString path = dir.filePath("picture.png");
    // The first Ctrl+S had no path queued and counted as a cancel; this one finds a path to save
    // under.
    f_.dialogs->FileAnswers = {path};
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QImage saved(path, "PNG");
    QCOMPARE(saved.size(), QSize(500, 500));
    for (const Mark& mark : kMarks) {
      QCOMPARE(saved.pixelColor(mark.Where), ToQColor(mark.Color));
    }
    QCOMPARE(saved.pixelColor(2, 2), QColor(Qt::white));
    // The PNG must be the only file in the folder, so a temporary file left beside it would fail
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"picture.png"});
  }

  // Ctrl+S over a file that exists asks first: No keeps it, Yes replaces
  // it with the picture.
  // Ctrl+C puts the whole picture on the clipboard, pixel for pixel.
  void ctrlCCopiesThePicture() {
    TDraw3D& view = *f_.panel->Draw3D;
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view, kDeadlineMs));
    MarkPicture();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(500, 500));
    for (const Mark& mark : kMarks) {
      QCOMPARE(copied.pixelColor(mark.Where), ToQColor(mark.Color));
    }
    QCOMPARE(view.StatusLine->text(), QString::fromUtf8("picture copied (500 \u00d7 500 pixels)"));
  }

  // Ctrl+S over a file that exists asks first: No keeps it, Yes replaces
  // it with the picture.
  void ctrlSOverAFileAsksFirst() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("picture.png");
    {
      // The inner block closes the file, so its three bytes are on disk before the first save
      // looks at the path.
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    MarkPicture();
    // Both saves choose the same path. The replace answers are used in order, No for the first
    // save and Yes for the second.
    f_.dialogs->FileAnswers = {path, path};
    f_.dialogs->ReplaceAnswers = {false, true};
    f_.panel->Draw3D->SavePictureAs();
    QCOMPARE(f_.dialogs->ReplaceAsked, QStringList{path});
    // Still the three bytes of "old", so the refused save has not touched the file.
    QCOMPARE(QFileInfo(path).size(), 3);
    f_.panel->Draw3D->SavePictureAs();
    QCOMPARE(f_.dialogs->ReplaceAsked.size(), 2);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(QImage(path, "PNG").pixelColor(499, 499), ToQColor(Rgb{90, 0, 0}));
  }

  void aPictureThatCannotBeSavedIsReportedAndLeavesNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder where the file should go, and a folder that does not exist.
    const QString folder = dir.filePath("taken.png");
    QVERIFY(QDir().mkdir(folder));
    const QString missing = dir.filePath("no/such/folder/picture.png");
    // The two saves fail for different reasons: the first path is taken by a folder, the second
    // has parent folders that were never made.
    f_.dialogs->FileAnswers = {folder, missing};
    f_.panel->Draw3D->SavePictureAs();
    f_.panel->Draw3D->SavePictureAs();
    QCOMPARE(f_.dialogs->Errors.size(), 2);
    QCOMPARE(f_.dialogs->Errors[0].Caption, QString("Error"));
    QVERIFY(f_.dialogs->Errors[0].Text.contains(folder));
    QVERIFY(f_.dialogs->Errors[1].Text.contains(missing));
    QVERIFY(QFileInfo(folder).isDir());
    // The entry list holds plain files only, so the folder taken.png does not count and any partly
    // written file would.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
  }

  void savingReplacesAnOlderFileWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write(QByteArray(100000, 'x'));
    }
    MarkPicture();
    // Calls the saving function directly, with no dialog between; an empty string means that it
    // succeeded.
    QCOMPARE(SavePicturePng(f_.context->Images.Image, path), QString());
    QImage saved(path, "PNG");
    QCOMPARE(saved.pixelColor(499, 499), ToQColor(Rgb{90, 0, 0}));
  }
};

}  // namespace isoshade

QTEST_MAIN(isoshade::ViewWindowTest)
#include "view_window_test.moc"
