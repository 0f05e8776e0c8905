#include "io/atomic_file_write.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "io/temporary_files.h"

namespace isoshade {

std::string WriteFailure(const std::string& path, const std::string& reason) {
  return "cannot write '" + path + "': " + reason;
}

std::string WriteFileAtomically(const std::string& path,
                                const std::function<std::string(std::FILE*)>& writeBody) {
  namespace fs = std::filesystem;
  if (path.empty()) return WriteFailure(path, "no file name");

  std::error_code error;
  fs::path target(path);
  const fs::file_status status = fs::status(target, error);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return WriteFailure(path, "not a regular file");
    if (fs::is_symlink(fs::symlink_status(target, error))) {
      const fs::path resolved = fs::canonical(target, error);
      if (error) return WriteFailure(path, error.message());
      target = resolved;
    }
  }

  // A fresh name beside the target keeps the final rename within one file
  // system; "x" refuses to open a name that already exists.
  static std::atomic<std::uint64_t> sequence{0};
  const auto now =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::FILE* stream = nullptr;
  fs::path temporary;
  int openError = 0;
  int cleanupSlot = -1;
  {
    // Made and remembered for the signal handler in one step: a signal in
    // between would leave the new file behind. The handler removes it
    // should the process be stopped before the rename.
    const SignalsDeferred opening;
    for (int attempt = 0; attempt < 16 && stream == nullptr; ++attempt) {
      char suffix[24];
      const std::uint64_t tag = now * 0x9E3779B97F4A7C15ULL + sequence.fetch_add(1);
      const auto end = std::to_chars(suffix, suffix + sizeof suffix, tag, 16);
      temporary = target;
      temporary += ".tmp-" + std::string(suffix, end.ptr);
      errno = 0;
      stream = std::fopen(temporary.c_str(), "wbx");
      openError = errno;
      if (stream == nullptr && openError != EEXIST) break;
    }
    if (stream != nullptr) cleanupSlot = RegisterTemporaryFile(temporary.c_str());
  }
  if (stream == nullptr) {
    return WriteFailure(path,
                        openError != 0 ? std::strerror(openError) : "cannot create a file there");
  }

  std::string reason;
  try {
    reason = writeBody(stream);
  } catch (...) {
    // Memory that ran out in the body, say: the old file stays, the
    // temporary goes, and the caller hears of it as before.
    std::fclose(stream);
    fs::remove(temporary, error);
    UnregisterTemporaryFile(cleanupSlot);
    throw;
  }
  errno = 0;
  if (std::fflush(stream) != 0 && reason.empty()) {
    reason = errno != 0 ? std::strerror(errno) : "write failed";
  }
  errno = 0;
  if (std::fclose(stream) != 0 && reason.empty()) {
    reason = errno != 0 ? std::strerror(errno) : "write failed";
  }
  if (reason.empty()) {
    fs::rename(temporary, target, error);
    if (error) reason = error.message();
  }
  if (!reason.empty()) fs::remove(temporary, error);
  UnregisterTemporaryFile(cleanupSlot);
  if (!reason.empty()) return WriteFailure(path, reason);
  return {};
}

}  // namespace isoshade
