// What a program meets where it is about to write, so the desktop program
// can ask before replacing a file and refuse a missing folder while its
// dialog is still open. In: an output path, a file or, ending in /, a
// folder of numbered PNG files (as WriteAnimation takes it). Out: what is
// there; after writing, how many bytes were written.
#pragma once

#include <cstdint>
#include <string>

namespace isoshade {

enum class OutputPlace {
  Free,      // nothing would be replaced
  Taken,     // a file of that name, or a PNG folder already holding frames
  NoFolder,  // the folder the file (or the PNG folder) would go in is missing
};

// A folder of that name where a file should go counts as Free: the writer
// reports it, as it reports a folder it cannot write.
OutputPlace CheckOutputPlace(const std::string& path);

// The bytes at path once written: the file's size, or for a PNG folder the
// sizes of its `frames` frames added up (PngFrameName); 0 for what is
// missing.
std::uintmax_t WrittenBytes(const std::string& path, int frames);

}  // namespace isoshade
