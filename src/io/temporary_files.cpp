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

// A folder of numbered files: the handler builds each name in a buffer of
// its own (no allocation, no formatting library, both unsafe in a handler).
constexpr int kFolderSlots = 2;
constexpr std::size_t kPartBytes = 64;

struct FolderSlot {
  std::atomic<bool> Taken{false};
  std::atomic<bool> Live{false};
  std::atomic<int> Count{0};
  bool RemoveFolder = false;
  int Digits = 0;
  char Folder[kPathBytes] = {};
  char Prefix[kPartBytes] = {};
  char Suffix[kPartBytes] = {};
};

FolderSlot g_folders[kFolderSlots];

// folder + "/" + prefix + number (at least `digits` digits) + suffix into
// name; false when it would not fit.
bool NumberedName(const FolderSlot& slot, int number, char (&name)[kPathBytes + 2 * kPartBytes]) {
  char digits[16];
  int length = 0;
  for (unsigned value = static_cast<unsigned>(number); value != 0 || length < slot.Digits;
       value /= 10) {
    if (length == static_cast<int>(sizeof digits)) return false;
    digits[length++] = static_cast<char>('0' + value % 10);
  }
  std::size_t at = 0;
  const auto append = [&name, &at](const char* text, std::size_t size) {
    if (at + size >= sizeof name) return false;
    std::memcpy(name + at, text, size);
    at += size;
    return true;
  };
  if (!append(slot.Folder, std::strlen(slot.Folder)) || !append("/", 1) ||
      !append(slot.Prefix, std::strlen(slot.Prefix))) {
    return false;
  }
  for (int i = length - 1; i >= 0; --i) {
    if (!append(&digits[i], 1)) return false;
  }
  if (!append(slot.Suffix, std::strlen(slot.Suffix))) return false;
  name[at] = '\0';
  return true;
}
std::atomic<bool> g_installed{false};

// How many SignalsDeferred live; the signal that came meanwhile.
std::atomic<int> g_deferring{0};
std::atomic<int> g_deferred{0};

void RemoveAndEndNow(int signal);

extern "C" void RemoveAndEnd(int signal) {
  if (g_deferring.load(std::memory_order_acquire) > 0) {
    g_deferred.store(signal, std::memory_order_release);
    return;
  }
  RemoveAndEndNow(signal);
}

void RemoveAndEndNow(int signal) {
  for (Slot& slot : g_slots) {
    if (slot.Live.load(std::memory_order_acquire)) unlink(slot.Path);
  }
  for (FolderSlot& slot : g_folders) {
    if (!slot.Live.load(std::memory_order_acquire)) continue;
    char name[kPathBytes + 2 * kPartBytes];
    const int count = slot.Count.load(std::memory_order_acquire);
    for (int number = 1; number <= count; ++number) {
      if (NumberedName(slot, number, name)) unlink(name);
    }
    if (slot.RemoveFolder) rmdir(slot.Folder);
  }
  // End as the signal would have: default action, raised again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void RemoveTemporaryFilesOnSignals() {
  if (g_installed.exchange(true)) return;
  static_assert(std::atomic<bool>::is_always_lock_free);
  static_assert(std::atomic<int>::is_always_lock_free);
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXCPU}) {
    // A hang-up ignored at the start (nohup) stays ignored. SIGINT is
    // caught even so: a shell without job control starts a background
    // command with it ignored, and a kill -INT of it still means stop.
    struct sigaction previous {};
    if (signal == SIGHUP && sigaction(signal, nullptr, &previous) == 0 &&
        previous.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(signal, &action, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

SignalsDeferred::SignalsDeferred() { g_deferring.fetch_add(1, std::memory_order_acq_rel); }

SignalsDeferred::~SignalsDeferred() {
  if (g_deferring.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  const int signal = g_deferred.exchange(0, std::memory_order_acq_rel);
  if (signal != 0) RemoveAndEndNow(signal);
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

int RegisterNumberedFiles(const char* folder, const char* prefix, int digits, const char* suffix,
                          bool removeFolder) {
  if (std::strlen(folder) >= kPathBytes || std::strlen(prefix) >= kPartBytes ||
      std::strlen(suffix) >= kPartBytes || digits < 0 || digits > 12) {
    return -1;
  }
  for (int n = 0; n < kFolderSlots; ++n) {
    FolderSlot& slot = g_folders[n];
    if (slot.Taken.exchange(true, std::memory_order_acquire)) continue;
    std::strcpy(slot.Folder, folder);
    std::strcpy(slot.Prefix, prefix);
    std::strcpy(slot.Suffix, suffix);
    slot.Digits = digits;
    slot.RemoveFolder = removeFolder;
    slot.Count.store(0, std::memory_order_relaxed);
    slot.Live.store(true, std::memory_order_release);
    return n;
  }
  return -1;
}

void SetNumberedFilesCount(int slot, int count) {
  if (slot < 0 || slot >= kFolderSlots) return;
  g_folders[slot].Count.store(count, std::memory_order_release);
}

void UnregisterNumberedFiles(int slot) {
  if (slot < 0 || slot >= kFolderSlots) return;
  g_folders[slot].Live.store(false, std::memory_order_release);
  g_folders[slot].Taken.store(false, std::memory_order_release);
}

}  // namespace isoshade
