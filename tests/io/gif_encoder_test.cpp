// The page's GIF encoder against giflib: for frames of every kind (one
// pixel, one colour, a few, thousands, noise long enough to fill the code
// table several times) its file is WriteAnimation's byte for byte, and
// giflib's reader gives back the palette's colour of every pixel.
#include "io/gif_encoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "io/animation_decode.h"
#include "io/animation_file.h"

namespace isoshade {
namespace {

enum class Paint { OneColor, FewColors, Gradient, Noise };

// The picture depends only on the paint, the index and the frame's size, as the generator is
// seeded from the index (0 gives 1, 1 gives 7920). The passes that count, encode and check can
// therefore repaint a frame and get the same pixels.
void PaintFrame(Paint paint, int index, Bitmap24& frame) {
  std::mt19937 random(static_cast<unsigned>(index) * 7919u + 1u);
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      // Pixels lie as blue, green, red, so p[2] is the red byte.
      std::uint8_t* p = frame.Row(y) + 3 * x;
      switch (paint) {
        case Paint::OneColor:
          p[0] = 200, p[1] = 30, p[2] = 7;
          break;
        case Paint::FewColors: {
          // Shades run from 0 to 6, so there are at most seven colours: x 12, y 7, index 3 gives
          // (3 + 2) % 7 = 5 and a blue of 150.
          const int shade = ((x + index) / 5 + y / 3) % 7;
          p[0] = static_cast<std::uint8_t>(30 * shade), p[1] = 90, p[2] = 255;
          break;
        }
        case Paint::Gradient:
          // The cast wraps modulo 256: x 70 at index 1 gives 281, stored as 25.
          p[0] = static_cast<std::uint8_t>(4 * x + index);
          p[1] = static_cast<std::uint8_t>(5 * y + 3 * index);
          p[2] = static_cast<std::uint8_t>((x * y + index) % 256);
          break;
        case Paint::Noise:
          p[0] = static_cast<std::uint8_t>(random());
          p[1] = static_cast<std::uint8_t>(random() % 3 * 100);
          p[2] = static_cast<std::uint8_t>(random() % 2 * 255);
          break;
      }
    }
  }
}

// The encoder's file for frames painted so, made as the page makes it: the
// palette counted over every frame first, then each frame coded.
std::vector<std::uint8_t> EncodedGif(Paint paint, int width, int height, int frames, int fps) {
  Bitmap24 frame(width, height);
  auto palette = std::make_unique<GifPalette>();
  for (int i = 0; i < frames; ++i) {
    PaintFrame(paint, i, frame);
    palette->Count(frame.Data(), width, height, frame.Stride());
  }
  // Choosing comes between the two passes: it needs the counts of all frames, and Begin and
  // AddFrame need its result.
  palette->Choose();
  GifEncoder encoder;
  EXPECT_EQ(encoder.Begin(width, height, palette->Colors(), GifFrameDelay(fps)), "");
  for (int i = 0; i < frames; ++i) {
    PaintFrame(paint, i, frame);
    encoder.AddFrame(frame, *palette);
  }
  encoder.Finish();
  return encoder.Bytes();
}

struct GifCase {
  const char* Name;
  Paint Painted;
  int Width;
  int Height;
  int Frames;
  int Fps;
};

TEST(GifEncoderTest, FileIsGiflibsByteForByte) {
  const GifCase cases[] = {
      {"one pixel", Paint::OneColor, 1, 1, 1, 25},
      {"one colour", Paint::OneColor, 40, 9, 3, 7},
      {"a few colours", Paint::FewColors, 61, 47, 5, 10},
      {"thousands of colours", Paint::Gradient, 61, 47, 4, 25},
      {"a thin strip", Paint::Gradient, 300, 2, 2, 100},
      {"noise filling the code table", Paint::Noise, 157, 131, 3, 1},
  };
  // A writable array, since mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/isoshade-gif-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  for (const GifCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir + "/giflib.gif";
    Bitmap24 frame(c.Width, c.Height);
    // Every call repaints the one shared bitmap, so a frame handed out holds its pixels only until
    // the next call.
    const FrameSource source = [&](int index, const Bitmap24*& out) -> std::string {
      PaintFrame(c.Painted, index, frame);
      out = &frame;
      return {};
    };
    ASSERT_EQ(
        WriteAnimation(path, AnimationFormat::Gif, c.Width, c.Height, c.Fps, c.Frames, source), "");
    const std::vector<std::uint8_t> ours =
        EncodedGif(c.Painted, c.Width, c.Height, c.Frames, c.Fps);
    const std::vector<std::uint8_t> theirs = test::ReadBytes(path);
    // Sizes are compared first, so that a difference in length is reported as two numbers; the
    // byte comparison after it reports only true or false.
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_TRUE(ours == theirs);

    // Read back by giflib from our bytes: every pixel is its palette colour.
    test::DecodedAnimation decoded;
    // The file at this path is WriteAnimation's; it stands for the encoder's bytes as long as the
    // comparison above holds.
    ASSERT_TRUE(test::DecodeGif(path, decoded));
    ASSERT_EQ(static_cast<int>(decoded.Frames.size()), c.Frames);
    // GIF delays count hundredths of a second, hence the factor 10: 7 frames a second gives 14,
    // read back as 140 ms.
    EXPECT_EQ(decoded.DelaysMs[0], 10 * GifFrameDelay(c.Fps));
    // EncodedGif keeps its palette to itself, so the same one is built again by counting the same
    // frames in the same order.
    auto palette = std::make_unique<GifPalette>();
    for (int i = 0; i < c.Frames; ++i) {
      PaintFrame(c.Painted, i, frame);
      palette->Count(frame.Data(), c.Width, c.Height, frame.Stride());
    }
    palette->Choose();
    for (int i = 0; i < c.Frames; ++i) {
      PaintFrame(c.Painted, i, frame);
      const Bitmap24& back = decoded.Frames[static_cast<std::size_t>(i)];
      // Counting the mismatches gives one failure a frame instead of one a pixel.
      int wrong = 0;
      for (int y = 0; y < c.Height; ++y) {
        for (int x = 0; x < c.Width; ++x) {
          const std::uint8_t* p = frame.Row(y) + 3 * x;
          // The expected colour is the palette's entry for the painted pixel, not the painted
          // colour itself, which a table of at most 256 entries may not hold.
          const Rgb want = palette->Colors()[palette->Index(Rgb{p[2], p[1], p[0]})];
          const std::uint8_t* q = back.Row(y) + 3 * x;
          if (q[2] != want.Red || q[1] != want.Green || q[0] != want.Blue) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << "frame " << i;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(GifEncoderTest, TableSizesAndDelays) {
  // A GIF colour table has a power of two entries and at least 2, so one colour still takes 2, and
  // 17 take 32 with 5 bits.
  const std::pair<int, GifTableSize> sizes[] = {{1, {2, 1}},   {2, {2, 1}},     {3, {4, 2}},
                                                {17, {32, 5}}, {128, {128, 7}}, {256, {256, 8}}};
  for (const auto& [colors, size] : sizes) {
    EXPECT_EQ(GifColorTableSize(colors).Entries, size.Entries) << colors;
    EXPECT_EQ(GifColorTableSize(colors).Bits, size.Bits) << colors;
  }
  // A delay is 100 / fps in whole hundredths: 3 frames a second gives 33.3, kept as 33.
  const std::pair<int, int> delays[] = {{1, 100}, {3, 33}, {7, 14}, {25, 4}, {30, 3}, {100, 1}};
  for (const auto& [fps, delay] : delays) EXPECT_EQ(GifFrameDelay(fps), delay) << fps;
  GifEncoder encoder;
  // GIF stores width and height in 16 bits, so 65536 is the first width that does not fit.
  EXPECT_EQ(encoder.Begin(65536, 1, {Rgb{}}, 4), "too large for a GIF");
}

}  // namespace
}  // namespace isoshade
