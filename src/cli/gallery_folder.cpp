/*
 * Finds the gallery's folder and decides whether a scene file is an unchanged copy of one of its
 * scenes.
 */
#include "cli/gallery_folder.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "app/scene_link.h"

namespace isoshade::cli {

namespace {

// The whole file, or false when it cannot be read.
bool ReadBytes(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

std::filesystem::path GalleryFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // A failed read_symlink, as where /proc is absent, only skips the installed folder; the source
  // folder is still tried.
  if (!error) {
    const std::filesystem::path installed =
        program.parent_path() / ".." / "share" / "isoshade" / "gallery";
    if (std::filesystem::is_directory(installed, error))
      return std::filesystem::canonical(installed, error);
  }
#ifdef ISOSHADE_SOURCE_GALLERY
  const std::filesystem::path source = ISOSHADE_SOURCE_GALLERY;
  if (std::filesystem::is_directory(source, error)) return source;
#endif
  return {};
}

std::string GalleryNameOf(const std::string& path, std::string& galleryText) {
  const std::filesystem::path file = path;
  if (file.extension() != ".toml") return {};
  const std::string name = file.stem().string();
  const std::filesystem::path folder = GalleryFolder();
  // The name is checked before it becomes part of a path in the gallery folder.
  if (!IsGalleryName(name) || folder.empty()) return {};
  std::string bytes;
  if (!ReadBytes(file, bytes) || !ReadBytes(folder / (name + ".toml"), galleryText)) return {};
  // A file with a gallery name but other bytes yields "", yet galleryText is already filled, so
  // callers must go by the returned name.
  return bytes == galleryText ? name : std::string();
}

}  // namespace isoshade::cli
