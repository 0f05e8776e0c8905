/*
 * Encodes a bitmap through libpng's simplified API, either to the stdio stream WriteFileAtomically
 * hands its callback or into a byte vector. Both routes turn away an empty picture first and
 * report failure as text, an empty string meaning success.
 */
#include "io/png_file.h"

#include <png.h>

#include <cstring>

#include "io/atomic_file_write.h"

namespace isoshade {

std::string WritePng(const Bitmap24& bitmap, const std::string& path) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return WriteFailure(path, "empty picture");
  return WriteFileAtomically(path, [&bitmap](std::FILE* stream) -> std::string {
    png_image image;
    // libpng expects the structure zeroed, its opaque pointer included, with the version set
    // before the write call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_BGR;  // the bitmap's own byte order
    // The row stride is counted in components (bytes here).
    const int ok =
        png_image_write_to_stdio(&image, stream, 0, bitmap.Data(), bitmap.Stride(), nullptr);
    std::string reason = ok ? "" : image.message;
    png_image_free(&image);
    // An empty reason would read as success, so a failure without a message gets a text of its
    // own.
    if (!ok && reason.empty()) reason = "PNG encoding failed";
    return reason;
  });
}

std::string EncodePng(const Bitmap24& bitmap, std::vector<std::uint8_t>& png) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return "empty picture";
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.Width());
  image.height = static_cast<png_uint_32>(bitmap.Height());
  image.format = PNG_FORMAT_BGR;
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  int ok =
      png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.Data(), bitmap.Stride(), nullptr);
  // If measuring fails, `png` keeps its old contents.
  if (ok) {
    png.resize(size);
    ok = png_image_write_to_memory(&image, png.data(), &size, 0, bitmap.Data(), bitmap.Stride(),
                                   nullptr);
    // Trims the vector to the byte count the second call reports.
    png.resize(size);
  }
  std::string reason = ok ? "" : image.message;
  png_image_free(&image);
  if (!ok && reason.empty()) reason = "PNG encoding failed";
  return reason;
}

}  // namespace isoshade
