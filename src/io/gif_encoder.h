// An animated GIF built in memory without a picture library, for the page
// (which has no giflib). In: the size, one palette for every frame
// (GifPalette), the frame delay, then the frames one at a time. Out: the
// file's bytes, GIF89a looping for ever, laid out as WriteAnimation's GIF:
// the same blocks in the same order and the same LZW code stream (a clear
// code first, the code width growing once the next code needs another bit,
// a clear code when code 4095 is reached), so the two files are equal byte
// for byte (tests/io/gif_encoder_test.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/rgb.h"
#include "io/gif_palette.h"
#include "raster/bitmap24.h"

namespace isoshade {

// A frame's delay in hundredths of a second at `fps` frames a second,
// rounded to the nearest.
int GifFrameDelay(int fps);

// A GIF colour table holds a power of two of entries, at least 2: the
// table's size for `colors` colours and its size's bits.
struct GifTableSize {
  int Entries = 2;
  int Bits = 1;
};
GifTableSize GifColorTableSize(int colors);

class GifEncoder {
 public:
  GifEncoder();

  // Starts the file: the screen, the colour table (the palette's colours,
  // black after them) and the loop. Returns "" or why no GIF can be made
  // (a side over 65535).
  std::string Begin(int width, int height, const std::vector<Rgb>& colors, int delay);

  // One frame of the size Begin was given, each pixel as its palette entry.
  void AddFrame(const Bitmap24& frame, const GifPalette& palette);

  // Ends the file; Bytes() is then the whole GIF.
  void Finish();

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  void Put(std::uint8_t byte) { bytes_.push_back(byte); }
  void PutWord(int value);
  // The LZW stream of one frame.
  void BeginCodes();
  void PutCode(int code);
  void PutPixel(std::uint8_t pixel);
  void EndCodes();
  void PutDataByte(std::uint8_t byte);
  void FlushBlock();
  void ClearTable();
  int Find(std::uint32_t key) const;
  void Insert(std::uint32_t key, int code);

  std::vector<std::uint8_t> bytes_;
  int width_ = 0;
  int height_ = 0;
  int delay_ = 0;
  int bits_ = 2;  // the palette's bits, at least 2 (the LZW minimum)

  // The coder's state: the prefix matched so far (-1: none yet), the next
  // code, the code width and the code that needs one bit more.
  int prefix_ = -1;
  int nextCode_ = 0;
  int codeBits_ = 0;
  int widerAt_ = 0;
  std::uint32_t bitBuffer_ = 0;
  int bitCount_ = 0;
  std::array<std::uint8_t, 256> block_{};  // a data sub-block being filled
  int blockLength_ = 0;

  // (prefix << 8 | pixel) + 1 -> code, by open addressing; 0 is empty.
  static constexpr int kSlots = 1 << 13;
  std::vector<std::uint32_t> keys_;
  std::vector<std::uint16_t> codes_;
};

}  // namespace isoshade
