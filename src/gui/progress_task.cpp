#include "gui/progress_task.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <thread>

#include "gui/control_panel.h"

namespace isoshade {

namespace {

// How often the window thread shows the work's progress and passes Cancel on.
constexpr int kPollMilliseconds = 30;

}  // namespace

bool TaskProgress::Report(int done, int total) {
  total_.store(total, std::memory_order_relaxed);
  done_.store(done, std::memory_order_relaxed);
  return KeepGoing();
}

bool TaskProgress::KeepGoing() const {
  // The panel's end is read here, on the work's thread, so Exit reaches the
  // work at its next check even while the window thread is busy.
  return !cancel_.load(std::memory_order_relaxed) && !panel_.Quitting();
}

void RunProgressTask(TControl_Panel& panel, const ProgressTexts& texts,
                     const std::function<void(TaskProgress&)>& work) {
  QProgressDialog progress(texts.Label, QStringLiteral("Cancel"), 0, texts.Steps, &panel);
  progress.setObjectName(texts.Name);
  progress.setWindowTitle(texts.Title);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(200);
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  if (texts.Steps > 0) progress.setValue(0);

  TaskProgress task(panel);
  std::thread worker([&] {
    work(task);
    task.finished_.store(true, std::memory_order_release);
  });
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (progress.wasCanceled()) task.cancel_.store(true, std::memory_order_relaxed);
    if (const int total = task.total_.load(std::memory_order_relaxed); total > 0) {
      progress.setMaximum(total);
      progress.setValue(task.done_.load(std::memory_order_relaxed));
    }
    if (task.finished_.load(std::memory_order_acquire)) loop.quit();
  });
  poll.start(kPollMilliseconds);
  // Ends when the work has, or when the program is told to end (which ends
  // every event loop): then the work is stopped and awaited.
  loop.exec();
  if (!task.finished_.load(std::memory_order_acquire)) {
    task.cancel_.store(true, std::memory_order_relaxed);
  }
  worker.join();
  progress.close();
}

}  // namespace isoshade
