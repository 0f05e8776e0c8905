// Measures what the window costs a run: the default surface at 25, 51 and
// 101 grid points, drawn headless and by Start in the real windows, with
// the repaints paced as the program paces them and with a repaint after
// every hundredth triangle. Not a test: run it on a real display (or Xvfb)
// and read the figures.
#include <QApplication>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "fake_dialogs.h"
#include "gui/control_panel.h"
#include "gui/copy_to_rgb32.h"

namespace {

using Clock = std::chrono::steady_clock;
using isoshade::PanelField;

// The program's own pacing of repaints during a run.
constexpr std::chrono::milliseconds kRepaintInterval{15};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename F>
double MedianMilliseconds(int repeats, F run) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const Clock::time_point start = Clock::now();
    run();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto context = std::make_unique<isoshade::EngineContext>();
  isoshade::FakeDialogs dialogs;
  isoshade::TControl_Panel panel(*context, dialogs, [] {});
  panel.show();
  if (!QTest::qWaitForWindowExposed(panel.Draw3D)) return 1;

  // What each window system step of a run costs on its own: handling
  // events when none are waiting (done at every progress point) and one
  // synchronous repaint of the whole picture.
  const int calls = 500;
  const double events = MedianMilliseconds(7, [&] {
    for (int i = 0; i < calls; ++i) QCoreApplication::processEvents();
  });
  const double repaint = MedianMilliseconds(7, [&] { panel.Draw3D->RepaintPicture(); });
  QImage converted(context->Images.Image.Width(), context->Images.Image.Height(),
                   QImage::Format_RGB32);
  const double copy = MedianMilliseconds(
      7, [&] { isoshade::CopyToRgb32(context->Images.Image, converted.rect(), converted); });
  std::printf("processEvents with nothing waiting: %.2f us a call\n", events * 1000.0 / calls);
  std::printf("repaint of the picture: %.2f ms, of which the copy into 32 bits %.2f ms\n", repaint,
              copy);

  // The headless and the window runs alternate, so that a slow spell of the
  // machine falls on both alike; the ratio is that of the medians. A window
  // run is timed from Start to the finished picture and status line on
  // screen: Start, then the event loop's handling of what it left (as after
  // a click), so that nothing of one run is paid inside the next.
  const int repeats = 21;
  std::printf("points  triangles  headless_ms  window_ms  ratio  every100_ms  ratio\n");
  for (const char* points : {"25", "51", "101"}) {
    panel.Edit(PanelField::EditNodalPoints)->setText(points);
    const isoshade::PanelFields fields = panel.ReadFields();
    int triangles = 0;
    auto windowRun = [&] {
      panel.Plocha();
      QCoreApplication::processEvents();
    };
    std::vector<double> headless;
    std::vector<double> paced;
    panel.SetMinRepaintInterval(kRepaintInterval);
    for (int i = 0; i < repeats; ++i) {
      headless.push_back(MedianMilliseconds(1, [&] {
        triangles =
            isoshade::RunStartPipeline(fields, isoshade::PictureOptions(), *context).TriangleCount;
      }));
      paced.push_back(MedianMilliseconds(1, windowRun));
    }
    panel.SetMinRepaintInterval(Clock::duration::zero());
    const double every = MedianMilliseconds(7, windowRun);
    const double headlessMedian = Median(headless);
    const double pacedMedian = Median(paced);
    std::printf("%6s  %9d  %11.2f  %9.2f  %5.2f  %11.1f  %5.2f\n", points, triangles,
                headlessMedian, pacedMedian, pacedMedian / headlessMedian, every,
                every / headlessMedian);
  }
  return dialogs.Errors.isEmpty() ? 0 : 1;
}
