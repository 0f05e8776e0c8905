#include "cli/streamed_mesh.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/export_mesh.h"
#include "base/view_state.h"
#include "io/temporary_files.h"
#include "surface/stream_lattice.h"

namespace isoshade::cli {

namespace {

// Peak resident memory of this process in MB.
long PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_maxrss + 1023) / 1024;  // kilobytes on Linux
}

// A bar on the error stream of a terminal: the layers done and the time
// left, redrawn at most ten times a second and cleared at the end.
class ProgressBar {
 public:
  ProgressBar() : shown_(isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
  ~ProgressBar() {
    if (drawn_) std::fputs("\r\033[K", stderr);
  }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  bool operator()(int done, int total) {
    if (!shown_) return true;
    const auto now = Clock::now();
    if (drawn_ && done < total && now - last_ < std::chrono::milliseconds(100)) return true;
    last_ = now;
    drawn_ = true;
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(static_cast<long long>(done) * kWidth / total);
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double left = done > 0 ? elapsed * (total - done) / done : 0.0;
    std::fprintf(stderr, "\r[%s%s] %d/%d layers, %.0f s left\033[K",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), done, total,
                 left);
    std::fflush(stderr);
    return true;
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_;
  bool drawn_ = false;
  Clock::time_point start_;
  Clock::time_point last_;
};

}  // namespace

bool ParseResolution(const std::string& text, int& resolution) {
  if (text.empty() || text.size() > 4) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < kMinResolution || value > kMaxResolution) return false;
  resolution = value;
  return true;
}

int ReadStreamOptions(const MeshOptions& options, StreamMeshOptions& stream, std::ostream& err) {
  if (!options.ResolutionGiven) {
    err << "isoshade-cli mesh: --no-skip, --refine and --stats need --resolution N\n";
    return 2;
  }
  if (!ParseResolution(options.Resolution, stream.Resolution)) {
    err << "isoshade-cli mesh: --resolution must be a whole number from " << kMinResolution
        << " to " << kMaxResolution << ": '" << options.Resolution << "'\n";
    return 1;
  }
  stream.Skip = !options.NoSkip;
  stream.Refine = options.Refine;
  return 0;
}

int RunStreamedMesh(const MeshOptions& options, const RenderSettings& settings, ViewState view,
                    const StreamMeshOptions& stream, std::ostream& out, std::ostream& err) {
  // Ctrl+C or a kill during the export leaves no temporary file behind.
  RemoveTemporaryFilesOnSignals();
  MeshExportResult result;
  {
    ProgressBar bar;
    result = ExportMesh(settings, view, stream, options.Output,
                        [&bar](int done, int total) { return bar(done, total); });
  }
  if (!result.Message.empty()) {
    if (result.Message.rfind("cannot write", 0) == 0) err << "isoshade-cli mesh: ";
    err << result.Message << '\n';
    return 1;
  }
  const StreamMeshResult& counts = result.Counts;
  if (options.Stats) {
    out << "lattice " << counts.Lattice << '\n' << "evaluations " << counts.Evaluations << '\n';
  }
  out << "triangles " << counts.Triangles << '\n' << "vertices " << counts.Vertices << '\n';
  if (options.Stats) out << "peak memory " << PeakMemoryMegabytes() << " MB\n";
  // As the lattice export reports them, after the counts.
  if (counts.Dropped > 0) out << "dropped " << counts.Dropped << " degenerate triangles\n";
  return 0;
}

}  // namespace isoshade::cli
