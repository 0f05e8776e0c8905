// Long work of the desktop program (Record…, Export mesh…): the work runs on
// a worker thread under a progress dialog with Cancel, while the window
// thread keeps the windows alive. Cancel, Exit and closing the view window
// (anything that ends the program) stop it at the work's next progress
// check. In: the panel the dialog stands over, the dialog's texts and the
// work. Out: RunProgressTask returns once the work has returned.
#pragma once

#include <QString>
#include <atomic>
#include <functional>

namespace isoshade {

class TControl_Panel;
class TaskProgress;

struct ProgressTexts {
  QString Name;   // the progress dialog's object name, for tests
  QString Title;  // its window title
  QString Label;  // the text above its bar
  int Steps = 0;  // the bar's length when known at the start; 0: a busy bar
};

void RunProgressTask(TControl_Panel& panel, const ProgressTexts& texts,
                     const std::function<void(TaskProgress&)>& work);

// What the work is handed; both calls are made on the work's thread.
class TaskProgress {
 public:
  explicit TaskProgress(const TControl_Panel& panel) : panel_(panel) {}

  // done of total steps (the bar follows once total is above 0); false
  // when the work is to stop.
  bool Report(int done, int total);
  // False once Cancel was pressed or the program is ending.
  bool KeepGoing() const;

 private:
  friend void RunProgressTask(TControl_Panel& panel, const ProgressTexts& texts,
                              const std::function<void(TaskProgress&)>& work);

  const TControl_Panel& panel_;
  std::atomic<int> done_{0};
  std::atomic<int> total_{0};
  std::atomic<bool> cancel_{false};
  std::atomic<bool> finished_{false};
};

}  // namespace isoshade
