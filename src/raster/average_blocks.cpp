#include "raster/average_blocks.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace isoshade {

namespace {

// sRGB decoding scaled to 0..65535 and rounded: the rounding to whole
// numbers absorbs any last-bit difference of pow between libraries.
std::array<int, 256> MakeLinearTable() {
  std::array<int, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const double c = i / 255.0;
    const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    table[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(linear * 65535.0));
  }
  return table;
}

const std::array<int, 256>& LinearTable() {
  static const std::array<int, 256> table = MakeLinearTable();
  return table;
}

}  // namespace

int LinearOfByte(int byte) { return LinearTable()[static_cast<std::size_t>(byte & 0xFF)]; }

int ByteOfLinear(int linear) {
  const std::array<int, 256>& table = LinearTable();
  // The table rises strictly; find the first entry >= linear, then take the
  // nearer of it and the one before (the lower one on a tie).
  int low = 0;
  int high = 255;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (table[static_cast<std::size_t>(middle)] < linear) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low > 0 && linear - table[static_cast<std::size_t>(low - 1)] <=
                     table[static_cast<std::size_t>(low)] - linear) {
    return low - 1;
  }
  return low;
}

void AverageBlocks(const Bitmap24& large, int n, Bitmap24& small) {
  const int width = small.Width();
  const int height = small.Height();
  if (n <= 1) {
    for (int y = 0; y < height && y < large.Height(); ++y) {
      std::memcpy(small.Row(y), large.Row(y), 3 * static_cast<std::size_t>(width));
    }
    return;
  }
  const std::array<int, 256>& table = LinearTable();
  const int count = n * n;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = small.Row(y);
    for (int x = 0; x < width; ++x) {
      int sums[3] = {0, 0, 0};
      for (int dy = 0; dy < n; ++dy) {
        const std::uint8_t* in = large.Row(y * n + dy) + 3 * x * n;
        for (int i = 0; i < 3 * n; ++i) sums[i % 3] += table[in[i]];
      }
      for (int c = 0; c < 3; ++c) {
        out[3 * x + c] = static_cast<std::uint8_t>(ByteOfLinear((sums[c] + count / 2) / count));
      }
    }
  }
}

}  // namespace isoshade
