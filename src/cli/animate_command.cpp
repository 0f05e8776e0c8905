/*
 * Turns the animate options into an AnimationRequest and has RecordAnimation draw and write the
 * frames. RunAnimate works in stages, from the output path through the combination of options to
 * their values, and each stage returns on failure, so later ones rely on what earlier ones
 * settled. The engine context is built only once all of those have passed. AddAnimateOptions binds
 * the parser to the struct RunAnimate reads, so that struct must outlive the parsing.
 */
#include "cli/animate_command.h"

#include <memory>
#include <ostream>

#include "app/animation_request.h"
#include "app/engine_context.h"
#include "app/frame_pipeline.h"
#include "app/record_animation.h"
#include "cli/prepare_picture_run.h"
#include "cli/run_message.h"
#include "cli/terminal_progress.h"
#include "io/animation_file.h"
#include "io/temporary_files.h"

namespace isoshade::cli {

void AddAnimateOptions(CLI::App& command, AnimateOptions& options) {
  AddPanelOptions(command, options.Panel, true);
  AddPictureOptions(command, options.Picture);
  command.add_flag("--turn", options.Turn,
                   "a full turn: frame i of N at Alfa + 360 i / N (the surface is extracted once)");
  command.add_option("--param", options.Param, "the parameter to sweep: K, N, R, S or T");
  // Both ends of the sweep are kept as text, so a bad number is caught by CheckAnimationInputs and
  // quoted as it was typed, not refused by the parser.
  command.add_option("--from", options.From, "the parameter's value in the first frame");
  command.add_option("--to", options.To, "the parameter's value in the last frame");
  command.add_option("--frames", options.Frames, "number of frames (1 to 100000; 2 for a sweep)")
      ->required();
  command.add_option("--fps", options.Fps, "frames a second (1 to 100)")->capture_default_str();
  command
      .add_option("-o,--output", options.Output,
                  "FILE.webp (lossless animated WebP), FILE.gif, or FOLDER/ for numbered PNG files")
      ->required();
}

// Status 2 for options that do not go together (a usage error), 1 for a
// value out of its range, a field, a frame or a write that fails.
int RunAnimate(AnimateOptions& options, std::ostream& out, std::ostream& err) {
  const char* const kName = "isoshade-cli animate: ";
  AnimationFormat format;
  if (!AnimationFormatFromPath(options.Output, format)) {
    err << kName << "the output '" << options.Output
        << "' must end in .webp or .gif, or be a folder ending in /\n";
    return 2;
  }
  // Equal when both are given (true == true) or neither is (false == false), so exactly one kind
  // of animation gets past this test.
  if (options.Turn == !options.Param.empty()) {
    err << kName << "give either --turn or --param with --from and --to\n";
    return 2;
  }
  if (options.Turn && (!options.From.empty() || !options.To.empty())) {
    err << kName << "--from and --to go with --param, not with --turn\n";
    return 2;
  }
  AnimationInputs inputs;
  inputs.Turn = options.Turn;
  inputs.Parameter = ParameterOfLetter(options.Param);
  inputs.Frames = options.Frames;
  inputs.Fps = options.Fps;
  inputs.From = options.From;
  inputs.To = options.To;
  AnimationRequest request;
  // Fills the request as well as checking it; the fields, picture options, path and format are
  // added further down.
  const AnimationCheck check = CheckAnimationInputs(inputs, request);
  switch (check.Failing) {
    case AnimationInput::None:
      break;
    case AnimationInput::Frames:
      // The limits printed are those the check reports, since a sweep needs more frames than a
      // turn.
      err << kName << "--frames takes " << check.Min << " to " << check.Max
          << (options.Turn ? "" : " for a sweep") << ", not " << options.Frames << '\n';
      return 1;
    case AnimationInput::Fps:
      err << kName << "--fps takes " << check.Min << " to " << check.Max << ", not " << options.Fps
          << '\n';
      return 1;
    case AnimationInput::Parameter:
      err << kName << "--param takes K, N, R, S or T, not '" << options.Param << "'\n";
      // A text that cannot be read as a parameter or a number counts as bad usage and ends with 2,
      // unlike a readable value outside its limits.
      return 2;
    case AnimationInput::Range:
      err << kName << "--from and --to take numbers, not '" << options.From << "' and '"
          << options.To << "'\n";
      return 2;
    case AnimationInput::EmptyRange:
      err << kName << "--from and --to are equal: nothing would move\n";
      return 1;
  }

  auto context = std::make_unique<EngineContext>();
  PictureOptions picture;
  const int prepared =
      PreparePictureRun(options.Panel, options.Picture, kName, *context, picture, err);
  if (prepared != 0) return prepared;
  PanelFields& fields = options.Panel.Fields;

  // The fields as given are run first: a field that cannot be read is
  // reported as render reports it, and a turn starts from the Alfa they hold.
  request.Fields = fields;
  request.Options = picture;
  request.Path = options.Output;
  request.Format = format;
  // Copied so that the callback holds its own value and not a reference into the request.
  const PanelField swept = request.Swept;
  const DescribeRunFailure describe = [swept](const StartResult& run, int frame,
                                              const PanelFields& texts) {
    std::string text = DescribeRunMessage(run.Message, run.HasField, run.Field, texts);
    // A negative frame marks a failure that belongs to no particular frame, so the text goes out
    // without a frame number.
    if (frame < 0) return text;
    // Frames count from 0 inside and from 1 for the user: frame 4 is reported as "in frame 5",
    // followed by the option and the value it had in that frame's fields.
    return text + " in frame " + std::to_string(frame + 1) + " (" + OptionForField(swept) + " " +
           FieldText(texts, swept) + ")";
  };

  // Ctrl+C or a TERM signal removes the temporary file (or the frames a PNG
  // folder has so far) before the program ends.
  RemoveTemporaryFilesOnSignals();
  AnimationResult result;
  {
    // The inner block destroys the bar before any message or the frame count is printed. The
    // callback refers to the bar, so it must not be used beyond this block.
    TerminalProgress bar(AnimationFrameStyle());
    result = RecordAnimation(request, *context, describe,
                             [&bar](int done, int total) { return bar(done, total); });
  }
  if (!result.Message.empty()) {
    // A failure of the first run is printed without the command's name, in the form render uses;
    // later failures carry the name.
    if (result.FirstRun) {
      err << result.Message << '\n';
    } else {
      err << kName << result.Message << '\n';
    }
    return 1;
  }
  out << "frames " << options.Frames << '\n';
  return 0;
}

}  // namespace isoshade::cli
