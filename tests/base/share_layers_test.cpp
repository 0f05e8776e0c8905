#include "base/share_layers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "base/helper_held.h"

namespace isoshade {
namespace {

constexpr int kMaxLayers = 200;

// Counts how often each layer was run and how many chunks this part took;
// stops the sharing after layer `StopAfter`, if one is given.
struct CountingPart {
  std::atomic<int>* Runs;
  int StopAfter = -1;
  int Chunks = 0;

  bool operator()(int first, int end) {
    ++Chunks;
    for (int layer = first; layer < end; ++layer) {
      Runs[layer].fetch_add(1, std::memory_order_relaxed);
      if (layer == StopAfter) return false;
    }
    return true;
  }
};

// With or without a part for the helper, and with the helper free or busy:
// every layer is run once, and a busy helper leaves all of them to the
// caller.
TEST(ShareLayers, EveryLayerExactlyOnceWhoeverTakesIt) {
  for (const bool offered : {false, true}) {
    for (const bool busy : {false, true}) {
      for (const int chunk : {1, 3, 4}) {
        for (const int count : {0, 1, 7, kMaxLayers}) {
          std::atomic<int> runs[kMaxLayers] = {};
          CountingPart mine{runs};
          CountingPart helper{runs};
          {
            std::optional<HelperHeld> held;
            if (busy) held.emplace();
            ShareLayers(count, chunk, mine, offered ? &helper : nullptr);
          }
          const auto what = testing::Message() << "offered " << offered << ", busy " << busy
                                               << ", chunk " << chunk << ", count " << count;
          for (int layer = 0; layer < kMaxLayers; ++layer) {
            EXPECT_EQ(runs[layer].load(), layer < count ? 1 : 0) << what << ", layer " << layer;
          }
          EXPECT_EQ(mine.Chunks + helper.Chunks, (count + chunk - 1) / chunk) << what;
          if (busy || !offered) {
            EXPECT_EQ(helper.Chunks, 0) << what;
          }
        }
      }
    }
  }
}

// A part that returns false ends the sharing: no chunk is taken after it.
TEST(ShareLayers, APartThatStopsEndsTheSharing) {
  std::atomic<int> runs[kMaxLayers] = {};
  CountingPart mine{runs, 9};
  CountingPart helper{runs};
  {
    HelperHeld held;  // so that this thread takes the chunks in order
    ShareLayers(kMaxLayers, 4, mine, &helper);
  }
  EXPECT_EQ(mine.Chunks, 3);  // layers 0..3, 4..7, then 8 and 9 of 8..11
  for (int layer = 0; layer < kMaxLayers; ++layer) {
    EXPECT_EQ(runs[layer].load(), layer <= 9 ? 1 : 0) << layer;
  }
}

}  // namespace
}  // namespace isoshade
