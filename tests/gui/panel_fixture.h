// A fresh engine context, recorded dialogs and the two real windows for
// every test, and ways to look at the picture the engine drew.
#pragma once

#include <QProgressDialog>
#include <QtTest>
#include <chrono>
#include <functional>
#include <memory>

#include "app/engine_context.h"
#include "app/start_pipeline.h"
#include "fake_dialogs.h"
#include "gui/control_panel.h"
#include "raster/view_images.h"

namespace isoshade {

// How long a test waits for a condition that hangs on work being done: the
// machine may be loaded and a sanitizer build many times slower.
inline constexpr int kDeadlineMs = 60000;

inline constexpr Rgb kBackground{255, 255, 230};
inline constexpr Rgb kDefaultSurface{10, 150, 255};
inline constexpr Rgb kRed{255, 0, 0};

// True when the pixel is a darker or equal shade of `surface`: each channel
// is the surface channel times one common factor, to within the rounding of
// the shading and the colour interpolation. Near-black pixels are no
// evidence of either colour and never count.
inline bool IsShadeOf(Rgb pixel, Rgb surface) {
  const int dominant = std::max({surface.Red, surface.Green, surface.Blue});
  const int seen = surface.Red == dominant     ? pixel.Red
                   : surface.Green == dominant ? pixel.Green
                                               : pixel.Blue;
  if (seen < 40) return false;
  const double factor = static_cast<double>(seen) / dominant;
  auto near = [factor](int got, int full) { return std::abs(got - factor * full) <= 3.0; };
  return near(pixel.Red, surface.Red) && near(pixel.Green, surface.Green) &&
         near(pixel.Blue, surface.Blue);
}

// Start with these fields, surface colour and picture options in a fresh
// context, as the panel runs it: the context with its picture, or null
// when Start gives a message.
inline std::unique_ptr<EngineContext> StartInFreshContext(
    const PanelFields& fields, Rgb color, const PictureOptions& options = PictureOptions()) {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  context->View.Surface = color;
  if (!RunStartPipeline(fields, options, *context).Message.empty()) return nullptr;
  return context;
}

// Watches the panel for the progress dialog of long work (RunProgressTask)
// named `name`: once it shows a step done, runs fn on the window thread
// while the work goes on. Should the work still run a minute after that,
// it presses Cancel and sets Overdue, so a work that does not stop fails
// the test rather than hanging it.
class ProgressWatch {
 public:
  ProgressWatch(QWidget& panel, const char* name, std::function<void(QProgressDialog&)> fn) {
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this, &panel, name, fn = std::move(fn)] {
      auto* progress = panel.findChild<QProgressDialog*>(QString::fromUtf8(name));
      if (progress == nullptr) return;
      if (!Seen && progress->value() >= 1) {
        Seen = true;
        StepSeen = progress->value();
        seenAt_ = std::chrono::steady_clock::now();
        fn(*progress);
      } else if (Seen && !Overdue && std::chrono::steady_clock::now() - seenAt_ > kDeadline) {
        Overdue = true;
        progress->cancel();
      }
    });
    poll_.start(5);
  }

  static constexpr std::chrono::milliseconds kDeadline{kDeadlineMs};
  bool Seen = false;     // fn has run
  int StepSeen = 0;      // the step the dialog showed then
  bool Overdue = false;  // the work ran on a minute after it

 private:
  QTimer poll_;
  std::chrono::steady_clock::time_point seenAt_;
};

class PanelFixture {
 public:
  void Open() {
    context = std::make_unique<EngineContext>();
    dialogs = std::make_unique<FakeDialogs>();
    quitCalls = 0;
    panel = std::make_unique<TControl_Panel>(*context, *dialogs, [this] { ++quitCalls; });
    panel->show();
  }
  void Close() {
    panel.reset();
    dialogs.reset();
    context.reset();
  }

  Rgb Pixel(int x, int y) const { return ReadPixel(context->Images, PixelPoint{x, y}); }

  int CountPixels(const std::function<bool(Rgb)>& test) const {
    int count = 0;
    for (int y = 0; y < kPictureSide; ++y) {
      for (int x = 0; x < kPictureSide; ++x) count += test(Pixel(x, y)) ? 1 : 0;
    }
    return count;
  }
  int CountShadesOf(Rgb surface) const {
    return CountPixels([surface](Rgb p) { return IsShadeOf(p, surface); });
  }
  int CountNotBackground() const {
    return CountPixels([](Rgb p) { return p != kBackground; });
  }

  // Runs fn at the first moment the window system's events are handled,
  // which during a run is the first progress point of the drawing.
  template <typename F>
  void AtFirstProgressPoint(F fn) {
    QTimer::singleShot(0, panel.get(), std::move(fn));
  }

  std::unique_ptr<EngineContext> context;
  std::unique_ptr<FakeDialogs> dialogs;
  std::unique_ptr<TControl_Panel> panel;
  int quitCalls = 0;
};

}  // namespace isoshade
