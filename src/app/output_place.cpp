#include "app/output_place.h"

#include <filesystem>
#include <system_error>

#include "io/animation_file.h"

namespace isoshade {

namespace {

namespace fs = std::filesystem;

// A PNG folder's path without its trailing slashes ("/" stays).
fs::path FolderOf(const std::string& path) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsPngFolder(const std::string& path) { return !path.empty() && path.back() == '/'; }

// The folder a new entry at `entry` goes in; the current folder for a bare
// name.
bool ParentExists(const fs::path& entry) {
  std::error_code error;
  const fs::path parent = entry.parent_path();
  return parent.empty() || fs::is_directory(parent, error);
}

}  // namespace

OutputPlace CheckOutputPlace(const std::string& path) {
  std::error_code error;
  if (IsPngFolder(path)) {
    const fs::path folder = FolderOf(path);
    if (!fs::is_directory(folder, error)) {
      return fs::exists(folder, error) || ParentExists(folder) ? OutputPlace::Free
                                                               : OutputPlace::NoFolder;
    }
    // Stepped with an error code: a folder that cannot be read ends the
    // walk rather than throwing.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      if (IsPngFrameName(entry->path().filename().string())) return OutputPlace::Taken;
    }
    return OutputPlace::Free;
  }
  const fs::file_status status = fs::status(path, error);
  if (fs::exists(status)) {
    return fs::is_directory(status) ? OutputPlace::Free : OutputPlace::Taken;
  }
  return ParentExists(path) ? OutputPlace::Free : OutputPlace::NoFolder;
}

std::uintmax_t WrittenBytes(const std::string& path, int frames) {
  std::error_code error;
  const auto sizeOf = [&error](const fs::path& file) -> std::uintmax_t {
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
  };
  if (!IsPngFolder(path)) return sizeOf(path);
  const fs::path folder = FolderOf(path);
  std::uintmax_t bytes = 0;
  for (int i = 0; i < frames; ++i) bytes += sizeOf(folder / PngFrameName(i, frames));
  return bytes;
}

}  // namespace isoshade
