// What lies where a file is about to be written: a file or a PNG folder
// with frames is Taken, a missing folder is NoFolder, anything else Free;
// and the bytes written, a PNG folder's frames added up.
#include "app/output_place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "io/animation_file.h"

namespace isoshade {
namespace {

namespace fs = std::filesystem;

class OutputPlaceTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "isoshade-output-place-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "frames");
    fs::create_directories(dir_ / "others");
    fs::create_directories(dir_ / "taken.webp");
    Write("old.webp", 1234);
    Write("frames/" + PngFrameName(6, 10), 100);
    Write("others/picture.png", 10);
    Write("others/frame_01.png", 10);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, std::size_t bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << std::string(bytes, 'x');
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(OutputPlaceTest, TellsWhatAWriteWouldReplaceOrMiss) {
  const struct {
    std::string Name;
    OutputPlace Place;
  } cases[] = {
      {"new.webp", OutputPlace::Free},
      {"old.webp", OutputPlace::Taken},
      {"taken.webp", OutputPlace::Free},  // a folder: the writer says why it cannot
      {"missing/new.stl", OutputPlace::NoFolder},
      {"frames/", OutputPlace::Taken},
      {"frames//", OutputPlace::Taken},
      {"others/", OutputPlace::Free},  // files, but no frames
      {"new/", OutputPlace::Free},     // made by the recording
      {"old.webp/", OutputPlace::Free},
      {"missing/new/", OutputPlace::NoFolder},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckOutputPlace(Path(c.Name)), c.Place) << c.Name;
  }
  EXPECT_EQ(CheckOutputPlace("isoshade-no-such-file.stl"), OutputPlace::Free);  // here
}

TEST_F(OutputPlaceTest, CountsTheBytesWritten) {
  EXPECT_EQ(WrittenBytes(Path("old.webp"), 1), 1234U);
  EXPECT_EQ(WrittenBytes(Path("new.webp"), 1), 0U);
  Write("frames/" + PngFrameName(0, 10), 7);
  Write("frames/" + PngFrameName(9, 10), 20);
  Write("frames/" + PngFrameName(0, 100000), 1000);  // another count's name
  EXPECT_EQ(WrittenBytes(Path("frames/"), 10), 127U);
  EXPECT_EQ(WrittenBytes(Path("frames/"), 6), 7U);  // the names of six frames
}

}  // namespace
}  // namespace isoshade
