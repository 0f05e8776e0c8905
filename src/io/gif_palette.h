// In: the colours of every frame of an animation. Out: one palette of at
// most 256 colours for all of them, and the palette index of any colour.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/rgb.h"

namespace isoshade {

// Chooses the palette in two ways. When the frames hold at most 256
// distinct colours, the palette is exactly those colours and every pixel
// keeps its colour. Otherwise colours are counted in bins of 5 bits a
// channel and the bins are split by median cut: the box with the most
// pixels times its widest channel range is cut at the pixel-weighted median
// of that channel until there are 256 boxes; each palette entry is the mean
// colour of the pixels in its box, and a colour maps to the nearest entry.
class GifPalette {
 public:
  GifPalette();

  // Counts the pixels of a frame (24-bit rows, blue, green, red).
  void Count(const std::uint8_t* bgr, int width, int height, int stride);

  // Chooses the palette from everything counted; call once before Index.
  void Choose();

  const std::vector<Rgb>& Colors() const { return colors_; }

  // The palette entry for a colour.
  std::uint8_t Index(Rgb color) const;

 private:
  static constexpr int kBins = 1 << 15;
  static int Bin(Rgb color) {
    return (color.Red >> 3) << 10 | (color.Green >> 3) << 5 | (color.Blue >> 3);
  }

  // Exact colours while there are at most 256 of them (packed 0xRRGGBB).
  std::vector<std::uint32_t> exact_;
  bool tooMany_ = false;
  std::vector<std::uint64_t> count_, sumRed_, sumGreen_, sumBlue_;
  std::vector<Rgb> colors_;
  std::vector<std::uint8_t> binIndex_;  // for median cut
};

}  // namespace isoshade
