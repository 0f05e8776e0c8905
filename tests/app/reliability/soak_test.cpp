// Thousands of Start runs in one process with random panels, valid and
// not: every run must end with a picture or a defined message, leave the
// hidden image white, and leave nothing behind that grows from run to run
// or changes a later picture. 1,000 runs by default; ISOSHADE_SOAK_RUNS
// sets another count (the long soak runs 10,000).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/start_pipeline.h"
#include "base/messages.h"
#include "formula/default_formula.h"
#include "run_checks.h"

#if defined(__SANITIZE_ADDRESS__)
#define ISOSHADE_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISOSHADE_SOAK_ASAN 1
#endif
#endif
#ifdef ISOSHADE_SOAK_ASAN
// The sanitizer runtime's count of the bytes allocated and not yet freed
// (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#if !defined(ISOSHADE_SOAK_ASAN) && defined(__GLIBC__)
// Every operator new of this program counts the usable size of its block,
// every delete takes it off again: the live bytes of the C++ heap.
#define ISOSHADE_SOAK_COUNT_NEW 1
namespace {
std::atomic<std::size_t> gBytesFromNew{0};
}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  gBytesFromNew += malloc_usable_size(block);
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  gBytesFromNew -= malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
#endif

namespace isoshade {
namespace {

// Random panels from a fixed seed: the same sequence on every machine (the
// engine's raw output is fixed by the standard; no library distribution is used).
class PanelGenerator {
 public:
  explicit PanelGenerator(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t Below(std::uint64_t n) { return engine_() % n; }
  bool Percent(int p) { return Below(100) < static_cast<std::uint64_t>(p); }
  double Uniform(double low, double high) {
    return low + (high - low) * static_cast<double>(engine_() >> 11) * 0x1p-53;
  }

  std::string Pick(std::initializer_list<const char*> texts) {
    return *(texts.begin() + Below(texts.size()));
  }

  // A plain decimal with 0 to 2 digits after the point.
  std::string Decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(Below(3)), value);
    return text;
  }

  PanelFields Panel() {
    PanelFields fields;
    fields.EditRov = Formula();
    const double wx = Uniform(0.5, 3.0);
    const double wy = Uniform(0.5, 3.0);
    fields.EditX1 = Bound(-wx);
    fields.EditX2 = Bound(wx);
    fields.EditY1 = Bound(-wy);
    fields.EditY2 = Bound(wy);
    for (PanelField low : {PanelField::EditDefX1, PanelField::EditDefY1, PanelField::EditDefZ1}) {
      const double half = Uniform(0.4, 2.0);
      FieldText(fields, low) = Bound(-half * Uniform(0.5, 1.5));
      FieldText(fields, static_cast<PanelField>(static_cast<int>(low) + 1)) = Bound(half);
    }
    fields.EditNodalPoints = NodalPoints();
    fields.EditAlfa = Angle();
    fields.EditBeta = Angle();
    fields.EditAlfaLight = Angle();
    fields.EditBetaLight = Angle();
    fields.EditD = Distance();
    return fields;
  }

 private:
  std::string Bound(double value) {
    if (!Percent(2)) return Decimal(value);
    return Pick({"", " ", "abc", "1,5", "-", "1e39", "-1e400", "0", "1e-30", "1e38", "-1e38",
                 "3e-39", "1e-39", "99999999999", "$FF"});
  }

  std::string NodalPoints() {
    const std::uint64_t roll = Below(100);
    if (roll < 85) return std::to_string(2 + Below(19));
    if (roll < 94) return std::to_string(21 + Below(20));
    return Pick(
        {"0", "1", "102", "-3", "abc", "$1A", "25.5", "", "99999999999", "$FFFFFFFF", " 7", "7 "});
  }

  std::string Angle() {
    if (!Percent(4)) return Decimal(Uniform(-400.0, 800.0));
    return Pick(
        {"0", "-0", "90", "-90", "180", "270", "360", "1e9", "-1e9", "1e300", "", "abc", "1e400"});
  }

  std::string Distance() {
    if (!Percent(5)) return Decimal(Uniform(1.5, 60.0));
    return Pick({"0", "1e-9", "-15", "0.3", "1e12", "1e300", "", "x", "1e400"});
  }

  std::string Formula() {
    const std::uint64_t roll = Below(100);
    if (roll < 30) {
      return Pick({kDefaultFormula, "x^2+y^2+z^2-1", "sqr(sqrt(x^2+y^2)-0,7)+z^2-0,1", "x*y*z-0.05",
                   "sin(3*x)+cos(3*y)+z", "x^2-y^2-z", "abs(x)+abs(y)+abs(z)-1", "exp(x)-y-1",
                   "fa(3)*x-y", "arctan(x)+arcsin(y/3)+arccos(z/3)-1.5", "ln(x+5)-y", "tan(x)-z",
                   "x^0.5-y", "2^x-y-z", "(-x)^3+y",
                   // Failures at some lattice point.
                   "ln(x)", "1/(x-y)", "exp(1000*x)", "sqrt(x)", "arcsin(3*x)", "fa(x)", "x^(-1)",
                   "(x-y)^0.5", "tan(pi/2+x-x)", "1/0", "10^400*x",
                   // Failures of the compiler.
                   "sin(x", "1..2", "x^-2", "()", "2x", "x+", "", "x y"});
    }
    std::string formula = Expression(4);
    formula += "-";
    formula += Decimal(Uniform(0.0, 2.0));
    if (roll < 90) return formula;
    // A typing slip: a character dropped, doubled or replaced.
    const std::size_t at = Below(formula.size());
    switch (Below(3)) {
      case 0:
        formula.erase(at, 1);
        break;
      case 1:
        formula.insert(at, 1, formula[at]);
        break;
      default:
        formula[at] = static_cast<char>(1 + Below(255));
        break;
    }
    return formula;
  }

  std::string Expression(int depth) {
    if (depth == 0 || Percent(25)) {
      switch (Below(6)) {
        case 0:
          return "x";
        case 1:
          return "y";
        case 2:
          return "z";
        case 3:
          return "pi";
        case 4:
          return "k";
        default:
          return Decimal(Uniform(0.0, 3.0));
      }
    }
    // One draw per statement: the order of the draws must not depend on the
    // order in which a compiler evaluates operands.
    std::string text;
    switch (Below(6)) {
      case 0:
        text = Expression(depth - 1);
        text += Pick({"+", "-", "*", "/"});
        text += Expression(depth - 1);
        return text;
      case 1:
        text = "(";
        text += Expression(depth - 1);
        text += ")^";
        text += Pick({"2", "3", "0.5", "(-1)", "x"});
        return text;
      case 2:
        text = Pick({"sin", "cos", "tan", "arctan", "arcsin", "arccos", "exp", "ln", "sqr", "sqrt",
                     "abs", "fa"});
        text += "(";
        text += Expression(depth - 1);
        text += ")";
        return text;
      case 3:
        text = "(-";
        text += Expression(depth - 1);
        text += ")";
        return text;
      default:
        text = "(";
        text += Expression(depth - 1);
        text += Pick({"+", "-", "*"});
        text += Expression(depth - 1);
        text += ")";
        return text;
    }
  }

  std::mt19937_64 engine_;
};

int SoakRuns() {
  const char* text = std::getenv("ISOSHADE_SOAK_RUNS");
  if (text == nullptr || *text == '\0') return 1000;
  const int runs = std::atoi(text);
  return runs > 0 ? runs : 1000;
}

// Bytes of heap in use: the sanitizer's exact count, or else the bytes
// held through operator new (counted below). glibc's own statistics would
// also count the small blocks its per-thread cache keeps after they are
// freed, which fill up now and then and look like growth.
std::optional<std::size_t> LiveHeapBytes() {
#if defined(ISOSHADE_SOAK_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(ISOSHADE_SOAK_COUNT_NEW)
  return gBytesFromNew.load();
#else
  return std::nullopt;
#endif
}

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0;
  std::size_t resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The store may keep the room that the largest surface so far needed; that
// is the only memory a run may leave behind.
std::size_t StoreBytes(const EngineContext& context) {
  return context.Store.Slots.capacity() * sizeof(Triangle);
}

std::vector<std::uint8_t> PictureBytes(const EngineContext& context) {
  const Bitmap24& image = context.Images.Image;
  return {image.Data(), image.Data() + static_cast<std::size_t>(image.Stride()) * image.Height()};
}

void DefaultColor(EngineContext& context) { context.View.Surface = Rgb{10, 150, 255}; }

TEST(Soak, EveryRunEndsCleanlyAndLeavesNothingBehind) {
  const int runs = SoakRuns();
  const int warmUp = std::min(100, runs / 10);
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  PanelGenerator generator(20240611);

  // "picture", "stopped" or the message; every key made before the runs, so
  // that the count itself allocates nothing while the heap is watched.
  std::map<std::string, int> outcomes = {{"picture", 0}, {"stopped", 0}};
  for (const std::string_view message : kRunMessages) outcomes[std::string(message)];
  long long triangles = 0;
  int largestSurface = 0;
  std::optional<std::size_t> baseline;  // live heap without the store, after warm-up
  std::size_t residentAfterWarmUp = 0;
  std::size_t residentHalfWay = 0;  // resident memory only settles as the
                                    // fixed blocks are first touched
  std::size_t mostLiveAboveBaseline = 0;

  for (int run = 1; run <= runs; ++run) {
    {  // The run's own texts and result are gone before the heap is counted.
      const PanelFields fields = generator.Panel();
      // Braced, so the three draws stay in the order red, green, blue.
      context->View.Surface = Rgb{static_cast<std::uint8_t>(generator.Below(256)),
                                  static_cast<std::uint8_t>(generator.Below(256)),
                                  static_cast<std::uint8_t>(generator.Below(256))};
      // Now and then the drawing is stopped part-way, as a new Start or Exit
      // in the desktop program does.
      const bool mayStop = generator.Percent(5);
      int calls = 0;
      auto progress = [&](int, int) { return !mayStop || ++calls < 2; };

      const StartResult result = RunStartPipeline(fields, PictureOptions(), *context, progress);
      if (result.Stopped) {
        ASSERT_TRUE(mayStop) << "run " << run;
        ASSERT_TRUE(test::HiddenImageWhite(context->Images)) << "run " << run;
        ++outcomes["stopped"];
      } else {
        ASSERT_TRUE(test::EndedCleanly(result, *context))
            << "run " << run << ", formula '" << fields.EditRov << "'";
        ++outcomes[result.Message.empty() ? "picture" : std::string(result.Message)];
      }
      triangles += result.TriangleCount;
      largestSurface = std::max(largestSurface, result.TriangleCount);
    }

    if (run == runs / 2) residentHalfWay = ResidentBytes();
    if (run == warmUp || run % std::max(1, runs / 10) == 0 || run == runs) {
      if (const std::optional<std::size_t> live = LiveHeapBytes()) {
        const std::size_t withoutStore = *live - StoreBytes(*context);
        if (!baseline) {
          baseline = withoutStore;
          residentAfterWarmUp = ResidentBytes();
        } else if (withoutStore > *baseline) {
          mostLiveAboveBaseline = std::max(mostLiveAboveBaseline, withoutStore - *baseline);
        }
      }
    }
  }

  const std::size_t residentAtEnd = ResidentBytes();  // before a second context exists

  // Memory: nothing but the store's room for the largest surface stays.
  EXPECT_LE(context->Store.Slots.size(),
            static_cast<std::size_t>(std::max(2 * largestSurface, kInitialTriangleCapacity)) + 1);
  if (baseline) {
    EXPECT_LE(mostLiveAboveBaseline, 1024u) << "heap grew from run to run";
  }

  // The sequence exercises both endings, not one of them.
  EXPECT_GT(outcomes["picture"], runs / 5);
  EXPECT_GT(runs - outcomes["picture"] - outcomes["stopped"], runs / 5);

  // Nothing the runs left in the context changes the next picture.
  DefaultColor(*context);
  const StartResult soaked = RunStartPipeline(DefaultPanelFields(), PictureOptions(), *context);
  auto fresh = std::make_unique<EngineContext>();
  PrepareViewWindow(*fresh);
  const StartResult clean = RunStartPipeline(DefaultPanelFields(), PictureOptions(), *fresh);
  ASSERT_EQ(soaked.Message, "");
  EXPECT_EQ(soaked.TriangleCount, clean.TriangleCount);
  EXPECT_TRUE(PictureBytes(*context) == PictureBytes(*fresh));

  std::string summary = std::to_string(runs) + " runs, " + std::to_string(triangles) +
                        " triangles, largest surface " + std::to_string(largestSurface);
  for (const auto& [outcome, count] : outcomes) {
    if (count == 0) continue;
    summary += "\n  " + std::to_string(count) + " x " + outcome;
  }
  if (baseline) {
    summary += "\n  live heap without the store after warm-up " + std::to_string(*baseline) +
               " bytes, largest rise later " + std::to_string(mostLiveAboveBaseline) + " bytes";
  }
  summary += "\n  resident after warm-up " + std::to_string(residentAfterWarmUp / 1024) +
             " KiB, half-way " + std::to_string(residentHalfWay / 1024) + " KiB, at the end " +
             std::to_string(residentAtEnd / 1024) + " KiB";
  RecordProperty("summary", summary);
  std::printf("%s\n", summary.c_str());
}

}  // namespace
}  // namespace isoshade
