#include "io/gif_encoder.h"

#include <algorithm>
#include <string_view>

namespace isoshade {

namespace {

constexpr int kMaxCode = 4095;  // codes are at most 12 bits wide

}  // namespace

int GifFrameDelay(int fps) { return (100 + fps / 2) / fps; }

GifTableSize GifColorTableSize(int colors) {
  GifTableSize size;
  while (size.Entries < colors) {
    size.Entries *= 2;
    ++size.Bits;
  }
  return size;
}

GifEncoder::GifEncoder() : keys_(kSlots, 0), codes_(kSlots, 0) {}

void GifEncoder::PutWord(int value) {
  Put(static_cast<std::uint8_t>(value & 0xff));
  Put(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

std::string GifEncoder::Begin(int width, int height, const std::vector<Rgb>& colors, int delay) {
  if (width > 65535 || height > 65535) return "too large for a GIF";
  bytes_.clear();
  width_ = width;
  height_ = height;
  delay_ = delay;
  const GifTableSize table = GifColorTableSize(static_cast<int>(colors.size()));
  bits_ = std::max(2, table.Bits);
  for (const char c : std::string_view("GIF89a")) Put(static_cast<std::uint8_t>(c));
  PutWord(width);
  PutWord(height);
  // A global colour table, its colour resolution and size both `Bits`.
  Put(static_cast<std::uint8_t>(0x80 | (table.Bits - 1) << 4 | (table.Bits - 1)));
  Put(0);  // background colour
  Put(0);  // no aspect ratio
  for (int i = 0; i < table.Entries; ++i) {
    const Rgb color =
        i < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(i)] : Rgb{0, 0, 0};
    Put(color.Red);
    Put(color.Green);
    Put(color.Blue);
  }
  // The application extension that loops the animation for ever.
  Put(0x21);
  Put(0xff);
  Put(11);
  for (const char c : std::string_view("NETSCAPE2.0")) Put(static_cast<std::uint8_t>(c));
  Put(3);
  Put(1);
  PutWord(0);
  Put(0);
  return {};
}

void GifEncoder::AddFrame(const Bitmap24& frame, const GifPalette& palette) {
  // The graphic control extension: no disposal given, the delay, no
  // transparent colour (its index byte 0xff all the same).
  Put(0x21);
  Put(0xf9);
  Put(4);
  Put(0);
  PutWord(delay_);
  Put(0xff);
  Put(0);
  // The image: the whole screen, no local table, not interlaced.
  Put(0x2c);
  PutWord(0);
  PutWord(0);
  PutWord(width_);
  PutWord(height_);
  Put(0);
  BeginCodes();
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* pixel = frame.Row(y);
    for (int x = 0; x < width_; ++x, pixel += 3) {
      PutPixel(palette.Index(Rgb{pixel[2], pixel[1], pixel[0]}));
    }
  }
  EndCodes();
}

void GifEncoder::Finish() { Put(0x3b); }

// ---- LZW: codes packed from the low bit up, in sub-blocks of 255 bytes.

void GifEncoder::BeginCodes() {
  Put(static_cast<std::uint8_t>(bits_));
  blockLength_ = 0;
  bitBuffer_ = 0;
  bitCount_ = 0;
  nextCode_ = (1 << bits_) + 2;
  codeBits_ = bits_ + 1;
  widerAt_ = 1 << codeBits_;
  prefix_ = -1;
  ClearTable();
  PutCode(1 << bits_);
}

void GifEncoder::PutCode(int code) {
  bitBuffer_ |= static_cast<std::uint32_t>(code) << bitCount_;
  bitCount_ += codeBits_;
  while (bitCount_ >= 8) {
    PutDataByte(static_cast<std::uint8_t>(bitBuffer_ & 0xff));
    bitBuffer_ >>= 8;
    bitCount_ -= 8;
  }
  // The width grows with the code written after the table reached it.
  if (nextCode_ >= widerAt_ && code <= kMaxCode) widerAt_ = 1 << ++codeBits_;
}

void GifEncoder::PutPixel(std::uint8_t pixel) {
  if (prefix_ < 0) {
    prefix_ = pixel;
    return;
  }
  const std::uint32_t key = static_cast<std::uint32_t>(prefix_) << 8 | pixel;
  const int found = Find(key);
  if (found >= 0) {
    prefix_ = found;
    return;
  }
  PutCode(prefix_);
  prefix_ = pixel;
  if (nextCode_ >= kMaxCode) {
    // The table is full: start again from the single pixels.
    PutCode(1 << bits_);
    nextCode_ = (1 << bits_) + 2;
    codeBits_ = bits_ + 1;
    widerAt_ = 1 << codeBits_;
    ClearTable();
  } else {
    Insert(key, nextCode_++);
  }
}

void GifEncoder::EndCodes() {
  PutCode(prefix_);
  PutCode((1 << bits_) + 1);  // the end of the image
  while (bitCount_ > 0) {
    PutDataByte(static_cast<std::uint8_t>(bitBuffer_ & 0xff));
    bitBuffer_ >>= 8;
    bitCount_ -= 8;
  }
  bitCount_ = 0;
  FlushBlock();
  Put(0);  // the block terminator
}

void GifEncoder::PutDataByte(std::uint8_t byte) {
  if (blockLength_ == 255) FlushBlock();
  block_[static_cast<std::size_t>(blockLength_++)] = byte;
}

void GifEncoder::FlushBlock() {
  if (blockLength_ == 0) return;
  Put(static_cast<std::uint8_t>(blockLength_));
  bytes_.insert(bytes_.end(), block_.begin(), block_.begin() + blockLength_);
  blockLength_ = 0;
}

void GifEncoder::ClearTable() { std::fill(keys_.begin(), keys_.end(), 0u); }

int GifEncoder::Find(std::uint32_t key) const {
  for (std::uint32_t slot = (key * 2654435761u) >> 19;; slot = (slot + 1) & (kSlots - 1)) {
    const std::uint32_t held = keys_[slot];
    if (held == 0) return -1;
    if (held == key + 1) return codes_[slot];
  }
}

void GifEncoder::Insert(std::uint32_t key, int code) {
  std::uint32_t slot = (key * 2654435761u) >> 19;
  while (keys_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
  keys_[slot] = key + 1;
  codes_[slot] = static_cast<std::uint16_t>(code);
}

}  // namespace isoshade
