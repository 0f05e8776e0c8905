// Where the gallery's scene files are for the command line: beside an
// installed program in ../share/isoshade/gallery, else the gallery of the
// source tree the program was built from (as the desktop program finds
// it). Out: the folder, empty when neither exists.
#pragma once

#include <filesystem>
#include <string>

namespace isoshade::cli {

std::filesystem::path GalleryFolder();

// The gallery scene a --scene file is: its name without ".toml" when its
// bytes are those of the gallery's file of that name (galleryText receives
// them), "" for a scene of one's own.
std::string GalleryNameOf(const std::string& path, std::string& galleryText);

}  // namespace isoshade::cli
