/*
 * Turns the text switches of a mesh command into stream options, runs the export and reports its
 * outcome. The two readers each fill part of one StreamMeshOptions and return 0, or an exit status
 * once the message is on err. RunStreamedMesh takes the filled options as they stand, so the
 * readers must have succeeded before it is called.
 */
#include "cli/streamed_mesh.h"

#include <sys/resource.h>

#include <ostream>
#include <string>

#include "app/export_mesh.h"
#include "app/real_text.h"
#include "base/view_state.h"
#include "cli/terminal_progress.h"
#include "io/temporary_files.h"
#include "surface/stream_lattice.h"

namespace isoshade::cli {

namespace {

// Peak resident memory of this process in MB.
long PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Adding 1023 makes the division round up: 2049 kilobytes give 3 MB, not 2.
  return (usage.ru_maxrss + 1023) / 1024;  // kilobytes on Linux
}

}  // namespace

bool ParseResolution(const std::string& text, int& resolution) {
  // Four digits keep value at 9999 or less, so the loop cannot overflow; "0064" reads as 64, while
  // "00064" is refused for its length.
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

int ReadClosingOptions(const MeshOptions& options, const RenderSettings& settings,
                       StreamMeshOptions& stream, std::ostream& err) {
  if (options.Solid && options.ShellGiven) {
    err << "isoshade-cli mesh: --solid and --shell cannot be given together\n";
    return 1;
  }
  stream.Closed = true;
  if (options.Solid) stream.Body = MeshBody::Solid;
  if (options.ShellGiven) {
    // Read into a local first, so Body and Thickness change only after both tests pass.
    double thickness = 0.0;
    if (!ReadRealText(options.Shell, thickness) || !ShellThicknessFits(settings, thickness)) {
      err << "isoshade-cli mesh: --shell must be a thickness above 0 and below the box's "
             "narrowest side, "
          << ShortestRealText(ShellThicknessLimit(settings)) << ": '" << options.Shell << "'\n";
      return 1;
    }
    stream.Body = MeshBody::Shell;
    stream.Thickness = thickness;
  }
  return 0;
}

int RunStreamedMesh(const MeshOptions& options, const RenderSettings& settings, ViewState view,
                    const StreamMeshOptions& stream, std::ostream& out, std::ostream& err) {
  // Ctrl+C or a kill during the export leaves no temporary file behind.
  RemoveTemporaryFilesOnSignals();
  MeshExportResult result;
  {
    // The inner scope destroys the bar, and so clears its line, before a message or count is
    // printed.
    TerminalProgress bar(MeshLayersStyle());
    result = ExportMesh(settings, view, stream, options.Output,
                        [&bar](int done, int total) { return bar(done, total); });
  }
  if (!result.Message.empty()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // other messages go out without the command's name.
    if (result.Message.rfind("cannot write", 0) == 0) err << "isoshade-cli mesh: ";
    err << result.Message << '\n';
    return 1;
  }
  const StreamMeshResult& counts = result.Counts;
  if (options.Stats) {
    out << "lattice " << counts.Lattice << '\n' << "evaluations " << counts.Evaluations << '\n';
  }
  out << "triangles " << counts.Triangles << '\n' << "vertices " << counts.Vertices << '\n';
  // Read after the export, so the peak includes it.
  if (options.Stats) out << "peak memory " << PeakMemoryMegabytes() << " MB\n";
  // As the lattice export reports them, after the counts.
  if (counts.Dropped > 0) out << "dropped " << counts.Dropped << " degenerate triangles\n";
  return 0;
}

}  // namespace isoshade::cli
