// In: a number of layers, how many to hand out at a time, and the part of
// this thread and (optionally) of the helper thread. Out: every chunk of
// layers run exactly once, by one part or the other, unless a part stops
// the sharing early.
#pragma once

#include <algorithm>
#include <atomic>

#include "base/helper_thread.h"

namespace isoshade {

// Runs part(first, end) over chunks of the layers 0..count-1, `chunk`
// layers at a time, on this thread with `mine` and, when `helper` is
// given and the helper thread is free, on the helper with `*helper`. Each
// part takes the next chunk from one counter as soon as it is done with
// the last, so a late or slow helper only takes fewer of them, and Join
// withdraws the helper's part if it has not begun: this thread's part can
// always do all the work. A part returns false to stop the sharing: then
// neither takes another chunk. Nothing is allocated.
//
// Which chunk a part gets depends on timing; a caller whose results must
// not depend on it writes each layer's results to that layer's own place.
template <typename Part>
void ShareLayers(int count, int chunk, Part& mine, Part* helper) {
  struct Shared {
    std::atomic<int> Next{0};
    std::atomic<bool> Stopped{false};
    int Count = 0;
    int Chunk = 1;
    Part* Helper = nullptr;

    void Take(Part& part) {
      while (!Stopped.load(std::memory_order_relaxed)) {
        const int first = Next.fetch_add(Chunk, std::memory_order_relaxed);
        if (first >= Count) return;
        if (!part(first, std::min(first + Chunk, Count))) {
          Stopped.store(true, std::memory_order_relaxed);
          return;
        }
      }
    }

    static void RunHelper(void* context) {
      Shared& shared = *static_cast<Shared*>(context);
      shared.Take(*shared.Helper);
    }
  };
  Shared shared;
  shared.Count = count;
  shared.Chunk = chunk;
  shared.Helper = helper;
  const bool helped = helper != nullptr && HelperThread::TryStart(&Shared::RunHelper, &shared);
  shared.Take(mine);
  if (helped) HelperThread::Join();
}

}  // namespace isoshade
