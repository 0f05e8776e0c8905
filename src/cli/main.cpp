// isoshade-cli: the headless twin of the desktop program.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "cli/argument_normalizer.h"
#include "cli/compile_command.h"
#include "cli/eval_command.h"
#include "cli/mesh_command.h"
#include "cli/render_command.h"

int main(int argc, char** argv) {
  using namespace isoshade::cli;

  CLI::App app{"isoshade-cli: draws the implicit surface F(x,y,z)=0 without a window.",
               "isoshade-cli"};
  app.require_subcommand(1);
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

  RenderOptions renderOptions;
  CLI::App* render = app.add_subcommand(
      "render", "Draw the surface as the Start command does and save the picture as PNG.");
  AddRenderOptions(*render, renderOptions);

  MeshOptions meshOptions;
  CLI::App* mesh = app.add_subcommand(
      "mesh", "Extract the surface and save it as an indexed mesh (OBJ, STL or PLY).");
  AddMeshOptions(*mesh, meshOptions);

  std::vector<std::string> valueOptions = PanelValueOptions();
  valueOptions.insert(valueOptions.end(), {"-o", "--output"});
  for (const std::string& option : MeshValueOptions()) valueOptions.push_back(option);
  const std::vector<std::string> args =
      NormalizeArguments({argv, argv + argc}, {"eval", "compile"}, valueOptions);
  // CLI11 parses a reversed list of the arguments without the program name.
  std::vector<std::string> reversed(args.rbegin(), args.rend() - 1);
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;  // bad usage
  }

  if (*eval) return RunEval(evalOptions, std::cout, std::cerr);
  if (*compile) return RunCompile(compileFormula, std::cout, std::cerr);
  if (*render) return RunRender(renderOptions, std::cout, std::cerr);
  if (*mesh) return RunMesh(meshOptions, std::cout, std::cerr);
  return 2;
}
