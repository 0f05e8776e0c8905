/*
 * Declares the mesh command's options and turns the parsed texts into a mesh file and an exit
 * status. RunMesh checks the file name and the streaming switches first, then applies the scene,
 * reads the panel's settings and picks a writer: RunStreamedMesh for a streaming or closing
 * switch, WriteLatticeMesh otherwise. A step that fails ends the run with its status.
 */
#include "cli/mesh_command.h"

#include <memory>
#include <ostream>

#include "app/engine_context.h"
#include "app/export_mesh.h"
#include "app/read_settings.h"
#include "app/start_pipeline.h"
#include "cli/run_message.h"
#include "cli/streamed_mesh.h"
#include "io/mesh_format.h"
#include "io/write_mesh_file.h"
#include "surface/indexed_mesh.h"

namespace isoshade::cli {

const char* const kMeshFooter =
    "Corners of neighbouring triangles that lie on the same lattice edge become one shared "
    "vertex. A triangle two of whose corners thereby become one vertex has no area and is "
    "dropped; when there are any, their count is printed as 'dropped N degenerate "
    "triangles'.";

// The parser keeps references into options, so the object must stay at its address until parsing
// is done. The false leaves out the window, angle and colour options.
void AddMeshOptions(CLI::App& command, MeshOptions& options) {
  AddPanelOptions(command, options.Panel, false);
  command.add_option("-o,--output", options.Output, "mesh file to write: .obj, .stl or .ply")
      ->required();
  // The callback records that the option was given, since an empty text could not be told from an
  // absent option.
  command
      .add_option("--resolution", options.Resolution,
                  "export at N points along the widest axis (2 to 4001), streamed a few "
                  "layers at a time")
      ->each([&options](const std::string&) { options.ResolutionGiven = true; });
  command.add_flag("--no-skip", options.NoSkip,
                   "with --resolution: evaluate every lattice point (the same file, slower)");
  command.add_flag("--refine", options.Refine,
                   "with --resolution: place each vertex on the surface by a root finder");
  command.add_flag("--stats", options.Stats,
                   "with --resolution: print lattice, evaluations, triangles, vertices and peak "
                   "memory");
  command.add_flag("--closed", options.Closed,
                   "join the crossings of every face two cubes share by one rule, so that a "
                   "surface that meets no face of the box is closed");
  command.add_flag("--solid", options.Solid,
                   "the closed boundary of the region where F <= 0 inside the box, capped on the "
                   "box's faces (implies --closed)");
  command
      .add_option("--shell", options.Shell,
                  "a closed sheet of thickness T round F = 0, capped on the box's faces "
                  "(implies --closed)")
      ->each([&options](const std::string&) { options.ShellGiven = true; });
  command.footer(kMeshFooter);
}

// Flags such as --solid must stay out of this list, or the normalizer would join the following
// argument to them.
std::vector<std::string> MeshValueOptions() { return {"--resolution", "--shell"}; }

int RunMesh(MeshOptions& options, std::ostream& out, std::ostream& err) {
  MeshFormat format;
  // format serves only this check; the lattice writer is handed the path. A bad extension thus
  // returns 2 before any scene is read.
  if (!MeshFormatFromPath(options.Output, format)) {
    err << "isoshade-cli mesh: " << kMeshFileNameRule << ": '" << options.Output << "'\n";
    return 2;
  }
  // One streaming switch is enough: --refine without --resolution also goes through
  // ReadStreamOptions instead of being passed over.
  const bool streamed =
      options.ResolutionGiven || options.NoSkip || options.Refine || options.Stats;
  // --solid and --shell count as closing by themselves; options.Closed is not changed.
  const bool closing = options.Closed || options.Solid || options.ShellGiven;
  StreamMeshOptions stream;
  if (streamed) {
    const int status = ReadStreamOptions(options, stream, err);
    if (status != 0) return status;
  }
  // The scene and the fields are decided here, once, for both exports.
  const std::string sceneMessage = ApplyScene(options.Panel);
  if (!sceneMessage.empty()) {
    err << "isoshade-cli mesh: " << sceneMessage << '\n';
    return 1;
  }
  ViewState view;
  RenderSettings settings;
  const PanelFields& fields = options.Panel.Fields;
  // Must follow ApplyScene, which merges the scene's texts into the fields read here.
  const ReadSettingsResult read = ReadSettings(fields, settings, view);
  if (!read.Message.empty()) {
    err << DescribeRunMessage(read.Message, true, read.Field, fields) << '\n';
    return 1;
  }
  if (closing) {
    // Needs the settings just read, and adds to the same stream options that ReadStreamOptions may
    // have filled.
    const int status = ReadClosingOptions(options, settings, stream, err);
    if (status != 0) return status;
  }
  // The streamed export needs none of the engine context's grid, store or
  // pictures.
  if (streamed) return RunStreamedMesh(options, settings, view, stream, out, err);
  // A closed mesh is the export's own: the picture's cubes leave the holes
  // it closes. On the panel's lattice it takes the panel's points.
  if (closing) {
    // With --solid --points 50 and no --resolution, NodalPoints is 50 and the closed mesh is
    // sampled at 50 points.
    stream.Resolution = settings.NodalPoints;
    return RunStreamedMesh(options, settings, view, stream, out, err);
  }

  auto context = std::make_unique<EngineContext>();
  context->View = view;
  const LatticeMeshResult written = WriteLatticeMesh(settings, *context, options.Output);
  if (!written.Message.empty()) {
    err << written.Message << '\n';
    return 1;
  }
  // Message is printed as it stands, while Failure gets the command's name in front; both return
  // 1.
  if (!written.Failure.empty()) {
    err << "isoshade-cli mesh: " << written.Failure << '\n';
    return 1;
  }
  out << "triangles " << written.Triangles << '\n' << "vertices " << written.Vertices << '\n';
  if (written.Collapsed > 0) {
    out << "dropped " << written.Collapsed << " degenerate triangles\n";
  }
  return 0;
}

}  // namespace isoshade::cli
