/*
 * Draws the scenes one after another and tiles shrunken copies of their pictures on one sheet,
 * written as a PNG at the end. A single EngineContext serves the whole list, so each picture must
 * be placed on the sheet before the next run reuses the context. The first scene that fails ends
 * the command, before WritePng is reached.
 */
#include "cli/sheet_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "app/read_scene.h"
#include "app/run_scene.h"
#include "cli/png_output_name.h"
#include "io/png_file.h"
#include "raster/thumbnail.h"

namespace isoshade::cli {

namespace {

constexpr int kGap = 4;  // white pixels between and around the thumbnails

}  // namespace

void AddSheetOptions(CLI::App& command, SheetOptions& options) {
  command.add_option("SCENE", options.Scenes, "scene files, in the order of the sheet")->required();
  command.add_option("--columns", options.Columns, "thumbnails per row (1 to 20)")
      ->capture_default_str();
  command.add_option("--shrink", options.Shrink, "each picture shrunk by this factor (1 to 10)")
      ->capture_default_str();
  command.add_option("-o,--output", options.Output, "PNG file to write (its name ends in .png)")
      ->required();
}

int RunSheet(const SheetOptions& options, std::ostream& out, std::ostream& err) {
  if (!ExtensionAllowsPng(options.Output)) {
    err << NotPngMessage("sheet", options.Output) << '\n';
    return 2;
  }
  if (options.Columns < 1 || options.Columns > 20 || options.Shrink < 1 || options.Shrink > 10) {
    err << "isoshade-cli sheet: --columns takes 1 to 20 and --shrink 1 to 10\n";
    return 2;
  }
  // Whole-number division drops the remainder: a side of 500 shrunk by 3 gives 166.
  const int side = kPictureSide / options.Shrink;
  const int count = static_cast<int>(options.Scenes.size());
  // Fewer scenes than columns narrow the sheet. SCENE is a required option, so count is at least 1
  // and the next division has no zero divisor; that division rounds up, as 7 scenes in 6 columns
  // give (7 + 5) / 6 = 2 rows.
  const int columns = std::min(options.Columns, count);
  const int rows = (count + columns - 1) / columns;
  // One gap comes first and one follows each thumbnail: 2 columns of side 125 take 4 + 2 * 129 =
  // 262 pixels.
  Bitmap24 sheet(kGap + columns * (side + kGap), kGap + rows * (side + kGap));

  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  for (int i = 0; i < count; ++i) {
    const std::string& path = options.Scenes[static_cast<std::size_t>(i)];
    Scene scene;
    const SceneReadResult read = ReadSceneFile(path, scene);
    if (!read.Message.empty()) {
      err << "isoshade-cli sheet: " << read.Message << '\n';
      return 1;
    }
    const StartResult result = RunScene(scene, *context);
    if (!result.Message.empty()) {
      err << "isoshade-cli sheet: " << path << ": " << result.Message << '\n';
      return 1;
    }
    // The remainder is the column and the quotient the row: with 6 columns, i = 7 lands in column
    // 1 of row 1, both counted from 0.
    PlaceThumbnail(context->Images.Image, options.Shrink, sheet,
                   kGap + (i % columns) * (side + kGap), kGap + (i / columns) * (side + kGap));
  }
  const std::string failure = WritePng(sheet, options.Output);
  if (!failure.empty()) {
    err << "isoshade-cli sheet: " << failure << '\n';
    return 1;
  }
  out << "scenes " << count << '\n';
  return 0;
}

}  // namespace isoshade::cli
