// isoshade-cli: the headless twin of the desktop program.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "base/messages.h"
#include "cli/animate_command.h"
#include "cli/argument_normalizer.h"
#include "cli/compile_command.h"
#include "cli/eval_command.h"
#include "cli/mesh_command.h"
#include "cli/picture_options.h"
#include "cli/render_command.h"
#include "cli/scene_command.h"
#include "cli/sheet_command.h"
#include "io/temporary_files.h"

namespace {

// What compile --help says about its output.
const char* const kCompileFooter =
    "Output: the postfix program, one item per line in the order of evaluation. A number (also "
    "pi) is '$ ' and its value to 17 significant digits; a variable is its letter (X Y Z, and "
    "K N R S T); an operator is + - * / or ^, whose left operand comes first; 0xC7 is the sign "
    "change; the functions are 0xC8 sin, 0xC9 cos, 0xCA exp, 0xCB ln, 0xCC arctan, 0xCD tan, "
    "0xCE sqr, 0xCF sqrt, 0xD0 abs, 0xD1 arcsin, 0xD2 arccos, 0xD3 fa. A formula the compiler "
    "refuses prints its message (Chybny vyraz: malformed formula; Chybne cislo: malformed "
    "number) on standard error and exits 1.";

// A command's status once what it printed has reached standard output: a
// full disk or a closed pipe there turns success into exit 1, with a word.
int Finished(int status) {
  errno = 0;
  std::cout.flush();
  const bool written = static_cast<bool>(std::cout) && std::fflush(stdout) == 0;
  if (written || status != 0) return status;
  const int error = errno;
  std::cerr << "isoshade-cli: cannot write the standard output: "
            << (error != 0 ? std::strerror(error) : "write failed") << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace isoshade::cli;
  // Every command that writes a file writes it under a temporary name: a
  // signal that ends the program, from the user or from a limit the shell
  // set, removes it first; a write past the file-size limit fails with a
  // message instead of ending the program.
  isoshade::RemoveTemporaryFilesOnSignals();

  CLI::App app{"isoshade-cli: draws the implicit surface F(x,y,z)=0 without a window.",
               "isoshade-cli"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "isoshade-cli " ISOSHADE_VERSION, "print the version and exit");
  app.footer(
      "Values may begin with '-' (formulas, negative numbers): they are always taken as values.");

  EvalOptions evalOptions;
  CLI::App* eval = app.add_subcommand("eval", "Compile FORMULA and evaluate it at (X, Y, Z).");
  eval->add_option("FORMULA", evalOptions.Formula, "the formula F in x, y, z")->required();
  eval->add_option("X", evalOptions.X, "x coordinate (decimal number)")->required();
  eval->add_option("Y", evalOptions.Y, "y coordinate (decimal number)")->required();
  eval->add_option("Z", evalOptions.Z, "z coordinate (decimal number)")->required();

  std::string compileFormula;
  CLI::App* compile =
      app.add_subcommand("compile", "Compile FORMULA and print its postfix program.");
  compile->add_option("FORMULA", compileFormula, "the formula F in x, y, z")->required();
  compile->footer(kCompileFooter);

  RenderOptions renderOptions;
  CLI::App* render = app.add_subcommand(
      "render", "Draw the surface as the Start command does and save the picture as PNG.");
  AddRenderOptions(*render, renderOptions);

  MeshOptions meshOptions;
  CLI::App* mesh = app.add_subcommand(
      "mesh", "Extract the surface and save it as an indexed mesh (OBJ, STL or PLY).");
  AddMeshOptions(*mesh, meshOptions);

  AnimateOptions animateOptions;
  CLI::App* animate = app.add_subcommand(
      "animate", "Draw a turn or a parameter sweep frame by frame into WebP, GIF or PNG files.");
  AddAnimateOptions(*animate, animateOptions);

  SceneOptions sceneOptions;
  CLI::App* scene = app.add_subcommand(
      "scene", "Write the scene of the given fields (defaults for the rest) as a TOML file.");
  AddSceneOptions(*scene, sceneOptions);

  SceneOptions linkOptions;
  CLI::App* link = app.add_subcommand(
      "link", "Print the address fragment (#...) that opens the scene of the given fields.");
  AddLinkOptions(*link, linkOptions);

  SheetOptions sheetOptions;
  CLI::App* sheet = app.add_subcommand(
      "sheet", "Draw scene files and tile their pictures, shrunk, into one PNG (a contact sheet).");
  AddSheetOptions(*sheet, sheetOptions);

  // A first word that names no command is named in the message (the
  // parser would only say that an argument was not expected).
  if (argc > 1 && argv[1][0] != '-') {
    const std::string first = argv[1];
    const std::vector<std::string> commands = {"eval",  "compile", "render",  "mesh",
                                               "scene", "sheet",   "animate", "link"};
    if (std::find(commands.begin(), commands.end(), first) == commands.end()) {
      std::cerr
          << "isoshade-cli: unknown command '" << first
          << "'; the commands are eval, compile, render, mesh, scene, sheet, animate and link "
             "(see --help)\n";
      return 2;
    }
  }

  std::vector<std::string> valueOptions = PanelValueOptions();
  valueOptions.insert(valueOptions.end(), {"-o", "--output", "--name", "--description", "--columns",
                                           "--shrink", "--from", "--to", "--frames", "--fps"});
  for (const std::string& name : PictureValueOptions()) valueOptions.push_back(name);
  for (const std::string& option : MeshValueOptions()) valueOptions.push_back(option);
  const std::vector<std::string> args =
      NormalizeArguments({argv, argv + argc}, {"eval", "compile"}, valueOptions);
  // CLI11 parses a reversed list of the arguments without the program name.
  std::vector<std::string> reversed(args.rbegin(), args.rend() - 1);
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return Finished(app.exit(e));
  } catch (const CLI::CallForAllHelp& e) {
    return Finished(app.exit(e));
  } catch (const CLI::CallForVersion& e) {
    return Finished(app.exit(e));
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;  // bad usage
  }

  const auto run = [&]() -> int {
    if (*eval) return RunEval(evalOptions, std::cout, std::cerr);
    if (*compile) return RunCompile(compileFormula, std::cout, std::cerr);
    if (*render) {
      renderOptions.StandardOutputIsTerminal = isatty(STDOUT_FILENO) != 0;
      return RunRender(renderOptions, std::cout, std::cerr);
    }
    if (*scene) return RunScene(sceneOptions, std::cout, std::cerr);
    if (*link) return RunLink(linkOptions, std::cout, std::cerr);
    if (*sheet) return RunSheet(sheetOptions, std::cout, std::cerr);
    if (*mesh) return RunMesh(meshOptions, std::cout, std::cerr);
    if (*animate) return RunAnimate(animateOptions, std::cout, std::cerr);
    return 2;
  };
  // Memory that runs out where no size was checked ahead ends the command
  // with a message; the writers have removed their temporaries by then.
  try {
    return Finished(run());
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "isoshade-cli: " << isoshade::msg::kOutOfMemory << '\n';
    return 1;
  }
}
