// Output of the mesh writer: text, shortest round-trip numbers and
// little-endian binary values collected in a buffer and handed to a stream
// in large blocks, remembering the first failure so that the writer need
// not check every call.
#pragma once

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace isoshade {

// errno's text, or `fallback` when errno says nothing.
inline std::string ErrnoReason(const char* fallback) {
  return errno != 0 ? std::string(std::strerror(errno)) : std::string(fallback);
}

// Single precision cannot hold every double; values beyond its range are
// clamped rather than converted (which would be undefined).
inline float ToFloat(double value) {
  constexpr double kMax = 3.4028234663852886e38;
  if (value > kMax) return static_cast<float>(kMax);
  if (value < -kMax) return static_cast<float>(-kMax);
  return static_cast<float>(value);
}

class BufferedOutput {
 public:
  BufferedOutput(std::FILE* stream, std::size_t block) : stream_(stream), block_(block) {
    buffer_.reserve(block);
  }

  void Text(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= block_) Flush();
  }

  // The shortest text that reads back as the same double.
  void Number(double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Text(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
  }

  void Unsigned(std::uint64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Text(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
  }

  // Binary values, little-endian whatever the machine.
  template <typename T>
  void Binary(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    }
    buffer_.append(reinterpret_cast<const char*>(bytes), sizeof(T));
    if (buffer_.size() >= block_) Flush();
  }

  // Twelve floats at once, little-endian.
  void Floats(const float (&values)[12]) {
    if constexpr (std::endian::native == std::endian::little) {
      buffer_.append(reinterpret_cast<const char*>(values), sizeof values);
      if (buffer_.size() >= block_) Flush();
    } else {
      for (const float v : values) Binary(v);
    }
  }

  // Writes what is buffered; the first failure wins.
  void Flush() {
    if (error_.empty() && !buffer_.empty()) {
      errno = 0;
      if (std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size()) {
        error_ = ErrnoReason("write failed");
      }
    }
    buffer_.clear();
  }

  std::FILE* Stream() const { return stream_; }
  const std::string& Error() const { return error_; }
  void SetError(const std::string& reason) {
    if (error_.empty()) error_ = reason;
  }

 private:
  std::FILE* stream_;
  std::size_t block_;
  std::string buffer_;
  std::string error_;
};

}  // namespace isoshade
