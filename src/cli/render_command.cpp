/*
 * Takes one headless picture from its options to a PNG and a report. RunRender refuses an unusable
 * output before any work, lets PreparePictureRun fill the context and the picture options, runs
 * the pipeline on them and then encodes the image left in the context. The report comes only after
 * the picture is written, so a failed write leaves a message and no report.
 */
#include "cli/render_command.h"

#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/engine_context.h"
#include "app/start_pipeline.h"
#include "app/status_text.h"
#include "base/number_text.h"
#include "cli/png_output_name.h"
#include "cli/prepare_picture_run.h"
#include "cli/run_message.h"
#include "cli/terminal_progress.h"
#include "io/png_file.h"
#include "io/temporary_files.h"

namespace isoshade::cli {

namespace {

void PrintTimings(const StageTimes& times, std::ostream& out) {
  const std::pair<const char*, double> rows[] = {
      {"read", times.Read},       {"compile", times.Compile}, {"sample", times.Sample},
      {"extract", times.Extract}, {"draw", times.Draw},       {"total", times.Total},
  };
  for (const auto& [name, ms] : rows) {
    out << "time " << name << ' ' << FixedText(ms, 2) << " ms\n";
  }
}

}  // namespace

void AddRenderOptions(CLI::App& command, RenderOptions& options) {
  AddPanelOptions(command, options.Panel, true);
  AddPictureOptions(command, options.Picture);
  command
      .add_option("-o,--output", options.Output,
                  "PNG file to write (its name ends in .png), or - for standard output")
      ->capture_default_str();
  command.add_flag("--timings", options.Timings, "print the time each stage took");
}

int RunRender(RenderOptions& options, std::ostream& out, std::ostream& err) {
  // Compared as plain text: "./-" is not "-" and names a file.
  const bool toStandardOutput = options.Output == "-";
  if (!toStandardOutput && !ExtensionAllowsPng(options.Output)) {
    err << NotPngMessage("render", options.Output) << '\n';
    return 2;
  }
  // Tested before the run, so that no drawing time is spent on a picture that would be refused.
  if (toStandardOutput && options.StandardOutputIsTerminal) {
    err << "isoshade-cli render: standard output is a terminal; redirect it to a file or a pipe "
           "for -o -\n";
    return 2;
  }
  auto context = std::make_unique<EngineContext>();
  PictureOptions picture;
  const int prepared = PreparePictureRun(options.Panel, options.Picture,
                                         "isoshade-cli render: ", *context, picture, err);
  if (prepared != 0) return prepared;
  // A reference, so the run and the error message below see the same texts, with those a scene
  // file filled in.
  PanelFields& fields = options.Panel.Fields;

  // Declared outside the block to outlive the progress bar, whose life ends before any message or
  // report is written.
  StartResult result;
  {
    // The Start command with the drawing shared by both cores where the
    // options allow it: nobody watches this picture grow, and it comes out
    // the same byte for byte.
    TerminalProgress bar(picture.Exact ? ExactDrawingStyle() : DrawingStyle());
    result = RunStartPipeline(fields, picture, *context, bar, PassForm::Banded);
  }
  if (!result.Message.empty()) {
    err << DescribeRunMessage(result.Message, result.HasField, result.Field, fields) << '\n';
    return 1;
  }
  if (toStandardOutput) {
    // The picture is the output; the report goes beside it, to the errors.
    std::vector<std::uint8_t> png;
    // The whole PNG is built in memory first, so a failed encoding sends no byte to the output.
    const std::string failure = EncodePng(context->Images.Image, png);
    if (failure.empty()) {
      out.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
      // Flushed before the stream is tested, since a full disk or a closed pipe may show only when
      // buffered bytes leave.
      out.flush();
    }
    // Two faults meet here: an encoding failure, whose text is appended, and a bad stream, which
    // has no text of its own.
    if (!failure.empty() || !out) {
      err << "isoshade-cli render: cannot write the picture to standard output"
          << (failure.empty() ? "" : ": " + failure) << '\n';
      return 1;
    }
  } else {
    // Ctrl+C or a kill while the picture is written removes the temporary
    // file beside the output before the program ends.
    RemoveTemporaryFilesOnSignals();
    const std::string failure = WritePng(context->Images.Image, options.Output);
    if (!failure.empty()) {
      err << "isoshade-cli render: " << failure << '\n';
      return 1;
    }
  }
  std::ostream& report = toStandardOutput ? err : out;
  if (result.Exact) {
    // No lattice: what the rays found instead of a triangle count.
    report << "exact pixels " << result.Traced.Hits << '\n';
    if (result.Traced.FailedRays > 0) {
      report << "failed rays " << result.Traced.FailedRays << " (first: " << result.Traced.Failure
             << ")\n";
    }
    if (result.Traced.UndecidedRays > 0) {
      report << "undecided rays " << result.Traced.UndecidedRays << '\n';
    }
  } else {
    report << "triangles " << result.TriangleCount << '\n';
  }
  if (const std::string look = LookStatusDetail(picture); !look.empty()) report << look << '\n';
  // A count of 12 with the failure text T prints "no colour value 12 (first: T)"; without a text
  // the bracket is left out.
  if (result.NoColorValue > 0) {
    report << "no colour value " << result.NoColorValue;
    if (!result.ColorFailure.empty()) report << " (first: " << result.ColorFailure << ")";
    report << '\n';
  }
  if (options.Timings) PrintTimings(result.Times, report);
  return 0;
}

}  // namespace isoshade::cli
