// What exploring by hand costs, in the real windows on Qt's offscreen
// platform: for the default surface at 25, 51 and 101 grid points, one line
// per measurement, "<name> <points> <median ms>":
//   run           a press of Start, to the finished picture and status line
//   draw-1        drawing the kept triangles headless, one core (DrawShadedSurface)
//   draw-2        the same on two cores (DrawShadedSurfaceBanded)
//   drag-frame    from a mouse-move event of a drag to the new picture painted
//   slider-frame  from a slider change to the new picture painted (the
//                 default formula with "+k" added, so that K matters)
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_interaction [repeats]
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fake_dialogs.h"
#include "gui/control_panel.h"
#include "gui/interactive_view.h"
#include "view/draw_shaded_surface.h"
#include "view/draw_shaded_surface_banded.h"

namespace {

using Clock = std::chrono::steady_clock;
using isoshade::PanelField;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Handles events until the interaction has shown one more frame.
void WaitForFrame(isoshade::InteractiveView& view, int before) {
  while (view.FramesShown() == before) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

void Move(QWidget* image, QPoint at, Qt::MouseButtons held, QEvent::Type type) {
  QMouseEvent event(type, QPointF(at), QPointF(image->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(image, &event);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int repeats = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
  auto context = std::make_unique<isoshade::EngineContext>();
  isoshade::FakeDialogs dialogs;
  isoshade::TControl_Panel panel(*context, dialogs, [] {});
  panel.show();
  isoshade::InteractiveView& view = panel.Interaction();
  QWidget* image = panel.Draw3D->Image;
  const std::string defaultFormula = panel.EditRov->text().toStdString();

  for (const char* points : {"25", "51", "101"}) {
    panel.EditRov->setText(QString::fromStdString(defaultFormula));
    panel.Edit(PanelField::EditNodalPoints)->setText(points);

    std::vector<double> run;
    for (int i = 0; i < repeats; ++i) {
      const Clock::time_point start = Clock::now();
      panel.Plocha();
      QCoreApplication::processEvents();
      run.push_back(Since(start));
    }

    // Headless drawing of the triangles Start left in the context.
    std::vector<double> one, two;
    isoshade::BandedDrawScratch scratch;
    for (int i = 0; i < repeats; ++i) {
      isoshade::FillBackground(context->Images, 255, 255, 230);
      Clock::time_point start = Clock::now();
      isoshade::DrawShadedSurface(context->Store, context->Settings, context->View,
                                  context->Images);
      one.push_back(Since(start));
      isoshade::FillBackground(context->Images, 255, 255, 230);
      isoshade::DrawnCounts counts;
      start = Clock::now();
      isoshade::DrawShadedSurfaceBanded(context->Store, context->Settings, context->View,
                                        context->Images, scratch, counts);
      two.push_back(Since(start));
    }

    // A drag: each move waits for its picture, as a pointer slower than
    // the frames would.
    std::vector<double> drag;
    Move(image, {100, 250}, Qt::LeftButton, QEvent::MouseButtonPress);
    for (int i = 0; i <= repeats; ++i) {
      const int before = view.FramesShown();
      const Clock::time_point start = Clock::now();
      Move(image, {110 + 3 * i, 250 + i}, Qt::LeftButton, QEvent::MouseMove);
      WaitForFrame(view, before);
      if (i > 0) drag.push_back(Since(start));  // the first builds the surface
    }
    Move(image, {110 + 3 * repeats, 250}, Qt::NoButton, QEvent::MouseButtonRelease);
    view.WaitIdle();
    QCoreApplication::processEvents();

    panel.EditRov->setText(QString::fromStdString(defaultFormula + "+k"));
    std::vector<double> slider;
    QSlider* k = panel.ParamRows[0].Slider;
    for (int i = 0; i < repeats; ++i) {
      const int before = view.FramesShown();
      const Clock::time_point start = Clock::now();
      k->setValue(400 + (i % 2 == 0 ? i : -i));
      WaitForFrame(view, before);
      slider.push_back(Since(start));
    }
    k->setValue(500);
    view.WaitIdle();
    QCoreApplication::processEvents();

    std::printf("run %s %.2f\n", points, Median(run));
    std::printf("draw-1 %s %.2f\n", points, Median(one));
    std::printf("draw-2 %s %.2f\n", points, Median(two));
    std::printf("drag-frame %s %.2f\n", points, Median(drag));
    std::printf("slider-frame %s %.2f\n", points, Median(slider));
    std::fflush(stdout);
  }
  return dialogs.Errors.isEmpty() ? 0 : 1;
}
