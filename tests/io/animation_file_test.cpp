// Animations written and read back by the libraries' own decoders: every
// WebP frame exact, GIF frames of the right number and size with one
// palette, numbered PNG files; and every way of failing leaves no file.
#include "io/animation_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "io/animation_decode.h"
#include "io/gif_palette.h"

namespace isoshade {
namespace {

namespace fs = std::filesystem;

// Writes small animations into a fresh temporary folder, decodes them again and compares them with
// the frames painted. Frames is both the source handed to WriteAnimation and the reference: a
// picture depends only on its index, so Paint can make the expected one again after the file is
// written. The failure tests wrap that source to break off at a chosen frame, then list the folder
// to see what is left. The last tests check the choice of format from a path and the GIF palette
// on its own.
constexpr int kWidth = 61;
// The sides differ, so a swap of width and height shows. A row has 61 * 3 = 183 bytes, not a
// multiple of four, so a mistake about row padding shows too.
constexpr int kHeight = 47;

// Frames with a moving gradient (many colours) or with a few flat colours.
class Frames {
 public:
  explicit Frames(bool fewColors) : fewColors_(fewColors), frame_(kWidth, kHeight) {}

  // Hands out a pointer to the one bitmap held here, which the next call paints over, so a frame
  // must be used before the next is asked for. The empty string means success; any other text
  // would be the error message.
  std::string operator()(int index, const Bitmap24*& frame) {
    Paint(index, frame_);
    frame = &frame_;
    return {};
  }

  void Paint(int index, Bitmap24& bitmap) const {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        std::uint8_t* p = bitmap.Row(y) + 3 * x;
        if (fewColors_) {
          // Diagonal steps of five shades that move left as the index grows. At x = 10, y = 20,
          // index = 6 the shade is (16 / 8 + 20 / 8) % 5 = 4, giving blue 160, green 135 and red
          // 102. Red is the same all over a frame, so a frame has at most five colours.
          const int shade = ((x + index) / 8 + y / 8) % 5;
          p[0] = static_cast<std::uint8_t>(40 * shade);
          p[1] = static_cast<std::uint8_t>(255 - 30 * shade);
          p[2] = static_cast<std::uint8_t>(17 * index % 256);
        } else {
          // With the indices used here, up to 8, blue reaches 4 * 60 + 8 = 248 and green 5 * 46 +
          // 24 = 254, so neither wraps. The product x * y goes up to 2760 and is wrapped by the
          // remainder.
          p[0] = static_cast<std::uint8_t>(4 * x + index);
          p[1] = static_cast<std::uint8_t>(5 * y + 3 * index);
          p[2] = static_cast<std::uint8_t>((x * y + index) % 256);
        }
      }
    }
  }

 private:
  bool fewColors_;
  Bitmap24 frame_;
};

bool SameBytes(const Bitmap24& a, const Bitmap24& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    // Compares only the three bytes of each pixel in a row, so any padding after them cannot make
    // equal pictures differ.
    if (std::memcmp(a.Row(y), b.Row(y), 3 * static_cast<std::size_t>(a.Width())) != 0) return false;
  }
  return true;
}

class AnimationFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X letters, so this must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/isoshade-animation-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Names in the folder, so a test can see that nothing was left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      names.push_back(entry.path().lexically_relative(dir_).string());
    }
    // Directory iteration has no fixed order; sorting lets a test compare with a written list.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

TEST_F(AnimationFileTest, WebPFramesDecodeToExactlyThePicturesGiven) {
  // Both kinds of picture must come back byte for byte, the one with few colours and the gradient
  // with many.
  for (const bool few : {true, false}) {
    Frames frames(few);
    const std::string path = dir_ + (few ? "/few.webp" : "/many.webp");
    ASSERT_EQ(WriteAnimation(path, AnimationFormat::WebP, kWidth, kHeight, 20, 9, frames), "");
    test::DecodedAnimation decoded;
    ASSERT_TRUE(test::DecodeWebP(path, decoded));
    EXPECT_EQ(decoded.Width, kWidth);
    EXPECT_EQ(decoded.Height, kHeight);
    ASSERT_EQ(decoded.Frames.size(), 9u);
    Bitmap24 expected(kWidth, kHeight);
    for (int i = 0; i < 9; ++i) {
      frames.Paint(i, expected);
      EXPECT_TRUE(SameBytes(decoded.Frames[static_cast<std::size_t>(i)], expected)) << i;
    }
    // 1000 ms / 20 = 50 ms. The second delay is the difference of two decoded end times.
    EXPECT_EQ(decoded.DelaysMs[1], 50);  // 20 frames a second
  }
}

TEST_F(AnimationFileTest, GifHasEveryFrameWithOnePalette) {
  // A few colours in all: the palette holds them exactly.
  Frames few(true);
  ASSERT_EQ(WriteAnimation(dir_ + "/few.gif", AnimationFormat::Gif, kWidth, kHeight, 10, 7, few),
            "");
  test::DecodedAnimation decoded;
  ASSERT_TRUE(test::DecodeGif(dir_ + "/few.gif", decoded));
  ASSERT_EQ(decoded.Frames.size(), 7u);
  EXPECT_EQ(decoded.Width, kWidth);
  EXPECT_EQ(decoded.Height, kHeight);
  Bitmap24 expected(kWidth, kHeight);
  for (int i = 0; i < 7; ++i) {
    few.Paint(i, expected);
    // Seven frames of at most five colours make at most 35, well under the 256 a GIF palette can
    // hold, so the match must be exact.
    EXPECT_TRUE(SameBytes(decoded.Frames[static_cast<std::size_t>(i)], expected)) << i;
  }
  EXPECT_EQ(decoded.DelaysMs[0], 100);

  // Thousands of colours: every pixel near its colour.
  Frames many(false);
  ASSERT_EQ(WriteAnimation(dir_ + "/many.gif", AnimationFormat::Gif, kWidth, kHeight, 25, 5, many),
            "");
  // The decoder appends, so without this the seven frames of the first file would still stand in
  // front.
  decoded = {};
  ASSERT_TRUE(test::DecodeGif(dir_ + "/many.gif", decoded));
  ASSERT_EQ(decoded.Frames.size(), 5u);
  int worst = 0;
  for (int i = 0; i < 5; ++i) {
    many.Paint(i, expected);
    const Bitmap24& frame = decoded.Frames[static_cast<std::size_t>(i)];
    for (int y = 0; y < kHeight; ++y) {
      // Runs over bytes, not pixels: the three channels of each pixel are compared one by one.
      for (int x = 0; x < 3 * kWidth; ++x) {
        worst = std::max(worst, std::abs(frame.Row(y)[x] - expected.Row(y)[x]));
      }
    }
  }
  // The limit holds for the worst single channel in all five frames, not for an average.
  EXPECT_LE(worst, 48);
}

TEST_F(AnimationFileTest, PngFolderHoldsNumberedFrames) {
  Frames frames(true);
  ASSERT_EQ(WriteAnimation(dir_ + "/pictures/", AnimationFormat::PngFolder, kWidth, kHeight, 25, 3,
                           frames),
            "");
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"pictures", "pictures/frame_00001.png",
                                      "pictures/frame_00002.png", "pictures/frame_00003.png"}));
  // The number is the index plus one. It has at least five digits, and more when the frame count
  // needs them: with 100000 frames, index 6 becomes 000007, so the names of one animation have
  // equal length and sort in frame order.
  EXPECT_EQ(PngFrameName(0, 1), "frame_00001.png");
  EXPECT_EQ(PngFrameName(99999, 100000), "frame_100000.png");
  EXPECT_EQ(PngFrameName(6, 100000), "frame_000007.png");
  // The names are recognised as frames, and nothing else is.
  for (const std::string& name : {PngFrameName(0, 1), PngFrameName(99999, 100000)}) {
    EXPECT_TRUE(IsPngFrameName(name)) << name;
  }
  // In turn: too few digits, an extension in capitals, a letter among the digits, text after the
  // extension, another prefix, and no digits at all.
  for (const char* other : {"frame_0001.png", "frame_00001.PNG", "frame_0000x.png",
                            "frame_00001.png~", "picture_00001.png", "frame_.png"}) {
    EXPECT_FALSE(IsPngFrameName(other)) << other;
  }
}

// A frame that fails, a cancel, a frame of another size or a folder that
// cannot be written: the message, and nothing left (an old file kept).
TEST_F(AnimationFileTest, FailuresLeaveNoFile) {
  for (const AnimationFormat format :
       {AnimationFormat::WebP, AnimationFormat::Gif, AnimationFormat::PngFolder}) {
    const std::string path = dir_ + (format == AnimationFormat::WebP  ? "/a.webp"
                                     : format == AnimationFormat::Gif ? "/a.gif"
                                                                      : "/frames/");
    SCOPED_TRACE(path);
    Frames good(true);
    const FrameSource failing = [&good](int index, const Bitmap24*& frame) -> std::string {
      // Frames 0 to 2 are delivered before the failure, so the writer has already had pictures to
      // clean up after.
      if (index == 3) return "Dělení nulou";
      return good(index, frame);
    };
    // The source's message must come back unchanged, including its letters outside ASCII.
    EXPECT_EQ(WriteAnimation(path, format, kWidth, kHeight, 25, 6, failing), "Dělení nulou");
    EXPECT_TRUE(Entries().empty());

    // Returning false from the progress callback stops the run, here once two frames are done.
    const FrameProgress cancel = [](int done, int) { return done < 2; };
    EXPECT_EQ(WriteAnimation(path, format, kWidth, kHeight, 25, 6, good, cancel),
              kAnimationCancelled);
    EXPECT_TRUE(Entries().empty());

    // Only one pixel narrower, and handed over as the third frame, so the size has to be checked
    // for later frames and not just for the first.
    Bitmap24 small(kWidth - 1, kHeight);
    const FrameSource resized = [&](int index, const Bitmap24*& frame) -> std::string {
      if (index == 2) {
        frame = &small;
        return {};
      }
      return good(index, frame);
    };
    EXPECT_NE(WriteAnimation(path, format, kWidth, kHeight, 25, 4, resized), "");
    EXPECT_TRUE(Entries().empty());

    // The ending slash is kept for the PNG folder, so each format gets a path of its own kind
    // below folders that do not exist.
    const std::string missing = dir_ + "/no/such/folder" + (path.back() == '/' ? "/" : "/a.webp");
    EXPECT_NE(WriteAnimation(missing, format, kWidth, kHeight, 25, 2, good).find("cannot write"),
              std::string::npos);
    EXPECT_TRUE(Entries().empty());
  }

  // An existing file is kept when the new animation fails.
  const std::string keep = dir_ + "/keep.webp";
  // The unnamed stream is destroyed at the end of the statement, so the old content is on disk
  // before the writer starts.
  std::ofstream(keep) << "old";
  Frames good(true);
  const FrameSource failing = [&good](int index, const Bitmap24*& frame) -> std::string {
    return index == 1 ? std::string("Floating point overflow.") : good(index, frame);
  };
  EXPECT_EQ(WriteAnimation(keep, AnimationFormat::WebP, kWidth, kHeight, 25, 3, failing),
            "Floating point overflow.");
  EXPECT_EQ(test::ReadBytes(keep), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

// Case does not matter, only the last extension counts, and an ending slash means a folder of PNG
// files. A bare ".gif" has no name before the extension and is refused, as is the empty path.
TEST(AnimationFormat, FromPath) {
  const struct {
    const char* path;
    bool known;
    AnimationFormat format;
  } cases[] = {
      {"a.webp", true, AnimationFormat::WebP},
      {"A.WebP", true, AnimationFormat::WebP},
      {"x/a.gif", true, AnimationFormat::Gif},
      {"frames/", true, AnimationFormat::PngFolder},
      {"a.png", false, {}},
      {".gif", false, {}},
      {"a.webp.txt", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    AnimationFormat format{};
    EXPECT_EQ(AnimationFormatFromPath(c.path, format), c.known) << c.path;
    // For an unknown path only the false result is checked, not what the format is left as.
    if (c.known) {
      EXPECT_EQ(format, c.format) << c.path;
    }
  }
}

// Median cut keeps colours that many pixels share and never gives more
// than 256 entries; a lone colour maps to the entry nearest it.
TEST(GifPalette, AtMost256EntriesNearTheColoursCounted) {
  GifPalette palette;
  // The fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(3);
  std::uniform_int_distribution<int> channel(0, 255);
  Bitmap24 noise(100, 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 300; ++x) noise.Row(y)[x] = static_cast<std::uint8_t>(channel(random));
  }
  // The order matters: Count gathers the pixels, Choose makes the palette from them, and only then
  // are Colors and Index asked.
  palette.Count(noise.Data(), 100, 100, noise.Stride());
  palette.Choose();
  EXPECT_LE(palette.Colors().size(), 256u);
  // 10000 random pixels have far more than 256 different colours, so a palette much smaller than
  // the limit would mean that entries are being wasted.
  EXPECT_GT(palette.Colors().size(), 200u);
  for (int y = 0; y < 100; y += 7) {
    for (int x = 0; x < 100; x += 7) {
      const std::uint8_t* p = noise.Row(y) + 3 * x;
      // The bitmap stores blue first while Rgb takes red first, hence the reversed indices.
      const Rgb color{p[2], p[1], p[0]};
      const Rgb entry = palette.Colors()[palette.Index(color)];
      // The limit is on the sum of the three channel differences: 50 in each channel, for example,
      // just passes.
      EXPECT_LE(std::abs(entry.Red - color.Red) + std::abs(entry.Green - color.Green) +
                    std::abs(entry.Blue - color.Blue),
                150);
    }
  }
}

}  // namespace
}  // namespace isoshade
