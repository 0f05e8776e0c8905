/*
 * Builds a scene from the options and a scene file, if one is given, then writes it as a file
 * (RunScene) or prints it as a link (RunLink). Both go through BuildScene, which lays the given
 * options over the file's values, checks the clip region and the colours and fits the window. Both
 * stop when it returns a code other than 0. No picture is drawn.
 */
#include "cli/scene_command.h"

#include <filesystem>
#include <ostream>
#include <string_view>
#include <system_error>

#include "app/engine_context.h"
#include "app/fit_window_fields.h"
#include "app/read_rgb.h"
#include "app/scene.h"
#include "app/scene_link.h"
#include "app/write_scene.h"
#include "base/view_state.h"
#include "cli/gallery_folder.h"

namespace isoshade::cli {

namespace {

bool EndsWithToml(std::string_view path) {
  // This test must come first: for a shorter name size() - 5 wraps to a huge number and substr
  // throws.
  if (path.size() < 5) return false;
  std::string extension(path.substr(path.size() - 5));
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".toml";
}

}  // namespace

namespace {

void AddSceneFields(CLI::App& command, SceneOptions& options) {
  AddPanelOptions(command, options.Panel, true);
  AddPictureOptions(command, options.Picture);
  // The option pointers are kept because BuildScene asks them whether the option was given. It
  // does so without a null test, so AddSceneOptions or AddLinkOptions must have run before it.
  options.NameOption = command.add_option("--name", options.Name, "name of the scene");
  options.DescriptionOption =
      command.add_option("--description", options.Description, "free description of the scene");
}

}  // namespace

void AddSceneOptions(CLI::App& command, SceneOptions& options) {
  AddSceneFields(command, options);
  command.add_option("-o,--output", options.Output, "scene file to write (its name ends in .toml)")
      ->required();
}

void AddLinkOptions(CLI::App& command, SceneOptions& options) {
  AddSceneFields(command, options);
  command.add_flag("--short", options.Short,
                   "for a gallery scene (--scene its file or its name) the short form "
                   "#scene=NAME&... with only what differs from it");
}

namespace {

// The scene of the options; 0, or the exit code after the message.
int BuildScene(SceneOptions& options, std::string_view command, Scene& scene, std::ostream& err) {
  // The scene file's own name and description, held apart from the options' until the choice at
  // the end.
  std::string name;
  std::string description;
  PictureFields scenePicture;
  const std::string sceneMessage = ApplyScene(options.Panel, &name, &description, &scenePicture);
  if (!sceneMessage.empty()) {
    err << "isoshade-cli " << command << ": " << sceneMessage << '\n';
    return 1;
  }
  if (!options.Panel.SceneFile.empty())
    ApplyScenePicture(options.Picture, scenePicture, options.Panel.SceneFile);
  scene.Picture = options.Picture.Fields;
  // The clip region's numbers as a scene file holds them; a text that does
  // not read is refused here, as render would refuse it.
  {
    // Serves only the check: the numbers are dropped, and the scene keeps the clip fields as
    // NormalClipFields returns them.
    ClipRegion clip;
    const ReadClipResult read = ReadClipRegion(scene.Picture.Clip, clip);
    if (!read.Message.empty()) {
      err << "isoshade-cli " << command << ": " << read.Message << " ("
          << OptionForClipField(read.Field) << " '" << ClipFieldText(scene.Picture.Clip, read.Field)
          << "')\n";
      return 1;
    }
    scene.Picture.Clip = NormalClipFields(scene.Picture.Clip);
  }
  // An empty text means the option was not given, and the back colour and two-sided setting copied
  // above stay as they are.
  if (!options.Picture.BackColor.empty()) {
    if (!ReadRgb(options.Picture.BackColor, scene.Picture.BackColor)) {
      err << "isoshade-cli " << command
          << ": --back-color takes R,G,B with each from 0 to 255, not '"
          << options.Picture.BackColor << "'\n";
      return 2;
    }
    scene.Picture.TwoSided = true;
  }
  if (!ReadRgb(options.Panel.Color, scene.Color)) {
    err << "isoshade-cli " << command << ": --color takes R,G,B with each from 0 to 255, not '"
        << options.Panel.Color << "'\n";
    return 2;
  }
  // Copied before the fit, which then changes the scene's fields and leaves the panel's as given.
  scene.Fields = options.Panel.Fields;
  if (DeriveY2(options.Panel)) {
    // Fitted to the picture as `render` fits it, so that the scene draws
    // what `render` draws with these options (500 x 500 when the Size text
    // does not read; that text is written as given).
    PictureOptions picture;
    ReadPictureOptions(scene.Picture, picture);
    // Needed only for the call; the result kept is what the fit leaves in scene.Fields.
    ViewState view;
    FitWindowFields(scene.Fields, picture.Width, picture.Height, view);
  }
  // The count decides, not the text, so an empty name given on the command line still replaces the
  // scene file's.
  scene.Name = options.NameOption->count() > 0 ? options.Name : name;
  scene.Description = options.DescriptionOption->count() > 0 ? options.Description : description;
  return 0;
}

}  // namespace

int RunScene(SceneOptions& options, std::ostream&, std::ostream& err) {
  if (!EndsWithToml(options.Output)) {
    err << "isoshade-cli scene: the file name must end in .toml: '" << options.Output << "'\n";
    return 2;
  }
  Scene scene;
  if (const int code = BuildScene(options, "scene", scene, err); code != 0) return code;
  const std::string failure = WriteSceneFile(scene, options.Output);
  if (!failure.empty()) {
    err << "isoshade-cli scene: " << failure << '\n';
    return 1;
  }
  return 0;
}

int RunLink(SceneOptions& options, std::ostream& out, std::ostream& err) {
  // A reference into the options, so a path put in below is the one BuildScene opens.
  std::string& sceneFile = options.Panel.SceneFile;
  if (options.Short && IsGalleryName(sceneFile)) {
    // A gallery scene by its name, where no file of that name is here.
    std::error_code error;
    const std::filesystem::path folder = GalleryFolder();
    // A file of that name wins over the gallery, and without a gallery folder the name stays as
    // typed. Otherwise "knot" with the folder "/g" becomes "/g/knot.toml".
    if (!std::filesystem::exists(sceneFile, error) && !folder.empty())
      sceneFile = (folder / (sceneFile + ".toml")).string();
  }
  Scene scene;
  if (const int code = BuildScene(options, "link", scene, err); code != 0) return code;
  std::string fault;
  std::string galleryText;
  // Stays empty without --short, without a scene file or when GalleryNameOf finds no name, and the
  // full SceneLink is then made. For a gallery scene galleryText goes on to GalleryLink.
  const std::string gallery =
      options.Short && !sceneFile.empty() ? GalleryNameOf(sceneFile, galleryText) : std::string();
  const std::string link =
      gallery.empty() ? SceneLink(scene, &fault) : GalleryLink(scene, gallery, galleryText, &fault);
  // Tested before printing, so a failed link puts nothing on standard output.
  if (!fault.empty()) {
    err << "isoshade-cli link: " << fault << '\n';
    return 1;
  }
  out << link << '\n';
  return 0;
}

}  // namespace isoshade::cli
