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

#include "app/gui/control_panel.h"
#include "app/gui/copy_to_rgb32.h"
#include "fake_dialogs.h"

namespace {

using Clock = std::chrono::steady_clock;
using isoshade::PanelField;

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
  const double copy = MedianMilliseconds(7, [&] {
    isoshade::CopyToRgb32(context->Images.Image, converted.rect(), converted);
  });
  std::printf("processEvents with nothing waiting: %.2f us a call\n", events * 1000.0 / calls);
  std::printf("repaint of the picture: %.2f ms, of which the copy into 32 bits %.2f ms\n",
              repaint, copy);

  const int repeats = 7;
  std::printf("points  triangles  headless_ms  window_ms  ratio  every100_ms  ratio\n");
  for (const char* points : {"25", "51", "101"}) {
    panel.Edit(PanelField::EditNodalPoints)->setText(points);
    const isoshade::PanelFields fields = panel.ReadFields();
    int triangles = 0;
    const double headless = MedianMilliseconds(
        repeats, [&] { triangles = isoshade::RunStartPipeline(fields, *context).TriangleCount; });
    panel.SetMinRepaintInterval(std::chrono::milliseconds(15));
    const double paced = MedianMilliseconds(repeats, [&] { panel.Plocha(); });
    panel.SetMinRepaintInterval(Clock::duration::zero());
    const double every = MedianMilliseconds(repeats, [&] { panel.Plocha(); });
    std::printf("%6s  %9d  %11.1f  %9.1f  %5.2f  %11.1f  %5.2f\n", points, triangles, headless,
                paced, paced / headless, every, every / headless);
  }
  return dialogs.Errors.isEmpty() ? 0 : 1;
}
