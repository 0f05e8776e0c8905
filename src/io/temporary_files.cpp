#include "io/temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace isoshade {

namespace {

constexpr int kSlots = 8;
constexpr std::size_t kPathBytes = 4096;

// A slot's path is written before it is marked in use and read by the
// handler only while it is; the flags are lock-free, so the handler may
// read them.
struct Slot {
  std::atomic<bool> Taken{false};  // held by a registration
  std::atomic<bool> Live{false};   // the path is complete
  char Path[kPathBytes] = {};
};

Slot g_slots[kSlots];
std::atomic<bool> g_installed{false};

extern "C" void RemoveAndEnd(int signal) {
  for (Slot& slot : g_slots) {
    if (slot.Live.load(std::memory_order_acquire)) unlink(slot.Path);
  }
  // End as the signal would have: default action, raised again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void RemoveTemporaryFilesOnSignals() {
  if (g_installed.exchange(true)) return;
  static_assert(std::atomic<bool>::is_always_lock_free);
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int RegisterTemporaryFile(const char* path) {
  if (std::strlen(path) >= kPathBytes) return -1;
  for (int n = 0; n < kSlots; ++n) {
    Slot& slot = g_slots[n];
    if (slot.Taken.exchange(true, std::memory_order_acquire)) continue;
    std::strcpy(slot.Path, path);
    slot.Live.store(true, std::memory_order_release);
    return n;
  }
  return -1;
}

void UnregisterTemporaryFile(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  g_slots[slot].Live.store(false, std::memory_order_release);
  g_slots[slot].Taken.store(false, std::memory_order_release);
}

}  // namespace isoshade
