#include "raster/average_blocks.h"

#include <algorithm>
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

namespace {

// ByteOfLinear for every intensity, so the averaging costs one look-up a
// channel instead of a search.
const std::array<std::uint8_t, 65536>& ByteTable() {
  static const std::array<std::uint8_t, 65536> table = [] {
    std::array<std::uint8_t, 65536> bytes{};
    for (int linear = 0; linear < 65536; ++linear) {
      bytes[static_cast<std::size_t>(linear)] = static_cast<std::uint8_t>(ByteOfLinear(linear));
    }
    return bytes;
  }();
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

namespace {

// One block size at a time, so the division by n * n is by a constant.
template <int N>
void AverageBlocksOf(const Bitmap24& large, Bitmap24& small) {
  const std::array<int, 256>& table = LinearTable();
  const std::array<std::uint8_t, 65536>& bytes = ByteTable();
  constexpr int kCount = N * N;
  for (int y = 0; y < small.Height(); ++y) {
    std::uint8_t* out = small.Row(y);
    for (int x = 0; x < small.Width(); ++x) {
      int sums[3] = {0, 0, 0};
      for (int dy = 0; dy < N; ++dy) {
        const std::uint8_t* in = large.Row(y * N + dy) + 3 * x * N;
        for (int k = 0; k < N; ++k, in += 3) {
          sums[0] += table[in[0]];
          sums[1] += table[in[1]];
          sums[2] += table[in[2]];
        }
      }
      for (int c = 0; c < 3; ++c) {
        out[3 * x + c] = bytes[static_cast<std::size_t>((sums[c] + kCount / 2) / kCount)];
      }
    }
  }
}

}  // namespace

void AverageBlocks(const Bitmap24& large, int n, Bitmap24& small) {
  switch (n) {
    case 2:
      AverageBlocksOf<2>(large, small);
      return;
    case 3:
      AverageBlocksOf<3>(large, small);
      return;
    case 4:
      AverageBlocksOf<4>(large, small);
      return;
    default:
      break;
  }
  // n = 1 (or anything else): a copy of the top-left part.
  for (int y = 0; y < small.Height() && y < large.Height(); ++y) {
    std::memcpy(small.Row(y), large.Row(y),
                3 * static_cast<std::size_t>(std::min(small.Width(), large.Width())));
  }
}

}  // namespace isoshade
