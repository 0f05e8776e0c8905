// Writes a file whole or not at all: the body goes to a fresh temporary
// file beside the target, which is renamed over the target only once every
// byte has been written and the file closed without error.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace isoshade {

// writeBody writes the contents to the open stream and returns "" or the
// reason it failed. Returns "" on success, otherwise
// "cannot write 'path': reason"; on failure nothing is left under path
// (an existing file there is kept as it was) and the temporary is removed.
// A path naming something other than a regular file (a folder, a device)
// is refused; a symbolic link is followed to the file it names.
std::string WriteFileAtomically(const std::string& path,
                                const std::function<std::string(std::FILE*)>& writeBody);

// The message WriteFileAtomically gives for a failure with reason.
std::string WriteFailure(const std::string& path, const std::string& reason);

}  // namespace isoshade
