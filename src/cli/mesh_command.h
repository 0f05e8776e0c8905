// isoshade-cli mesh [panel options] -o FILE: extracts the surface and
// writes it in world coordinates as an indexed mesh, Wavefront OBJ, binary
// STL or binary PLY by the file's extension. Prints "triangles N" and
// "vertices M" (and "dropped K degenerate triangles" when triangles without
// area were left out) and returns 0; on a run's message or a file that cannot
// be written prints it on the error stream and returns 1. With --resolution N
// the surface is sampled, extracted and written a few layers at a time
// (src/app/export_mesh.h), with a progress bar on a terminal's error stream.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/panel_options.h"

namespace isoshade::cli {

struct MeshOptions {
  PanelOptions Panel;
  std::string Output;
  // The streamed export at a resolution of its own (--resolution N, 2 to
  // 4001), and its switches; without them mesh writes the mesh of the panel's
  // grid (--points).
  std::string Resolution;
  bool ResolutionGiven = false;
  bool NoSkip = false;
  bool Refine = false;
  bool Stats = false;
  // Printable meshes: faces shared by two cubes joined by one rule
  // (--closed), the closed region F <= 0 in the box (--solid), a closed
  // sheet of a thickness round F = 0 (--shell T). Without --resolution they
  // take the panel's points.
  bool Closed = false;
  bool Solid = false;
  std::string Shell;
  bool ShellGiven = false;
};

// What mesh --help says under its options: which triangles are dropped.
extern const char* const kMeshFooter;

void AddMeshOptions(CLI::App& command, MeshOptions& options);

// The mesh command's own options that take a value, for the normalizer.
std::vector<std::string> MeshValueOptions();

int RunMesh(MeshOptions& options, std::ostream& out, std::ostream& err);

}  // namespace isoshade::cli
