/*
 * Judges an output name by its text alone, without looking at the disk, and words the refusal.
 */
#include "cli/png_output_name.h"

#include <filesystem>

namespace isoshade::cli {

bool ExtensionAllowsPng(const std::string& path) {
  if (!path.empty() && path.back() == '/') return false;  // a folder is no file name
  std::string extension = std::filesystem::path(path).extension().string();
  // Only ASCII letters are folded, so "A.PNG" passes as ".png" whatever the locale.
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension.empty() || extension == ".png";
}

std::string NotPngMessage(std::string_view command, const std::string& path) {
  return "isoshade-cli " + std::string(command) +
         ": the picture is written as PNG; the file name must end in .png: '" + path + "'";
}

}  // namespace isoshade::cli
