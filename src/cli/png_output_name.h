// The output names of the commands that write one PNG picture (render,
// sheet). In: the name given with -o. Out: whether it may be written, and
// the text that refuses it.
#pragma once

#include <string>
#include <string_view>

namespace isoshade::cli {

// A name without an extension (a device, a fifo) is taken as it is; one
// with an extension must say it holds a PNG (.png in any case); a name
// ending in "/" is a folder, no file name.
bool ExtensionAllowsPng(const std::string& path);

// "isoshade-cli COMMAND: the picture is written as PNG; the file name must
// end in .png: 'PATH'", without the line's end.
std::string NotPngMessage(std::string_view command, const std::string& path);

}  // namespace isoshade::cli
