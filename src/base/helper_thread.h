// In: a task (function and its context). Out: the task run on the process's
// one helper thread while the caller works on, or false when it is not free.
#pragma once

namespace isoshade {

// A second core for the engine's long stages. The helper thread is started
// the first time it is asked for and then waits for tasks for the rest of
// the process, so a run starts no thread and allocates nothing. There is
// one helper: a caller that finds it busy (another engine context running
// at the same time), or a machine with a single core, gets false and does
// all the work itself.
//
// A task shares work that the caller also takes part of (layers handed out
// one at a time, say): the caller's own part must be able to do everything,
// because Join withdraws a task the helper has not begun by then instead
// of waiting for it. Every successful TryStart is followed by Join from the
// same caller.
class HelperThread {
 public:
  using Task = void (*)(void* context);

  // Starts task(context) on the helper thread; false, with nothing started,
  // when there is no helper free.
  static bool TryStart(Task task, void* context) noexcept;

  // Withdraws the task if the helper has not begun it, otherwise waits
  // until it has returned; frees the helper for the next caller.
  static void Join() noexcept;
};

}  // namespace isoshade
