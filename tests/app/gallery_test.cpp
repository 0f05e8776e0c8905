// Every scene of gallery/ draws the picture it drew when it was added: the
// drawing is bit-reproducible, so a hash of the picture is stored per
// scene (gallery_hashes.txt). A scene whose picture differs, or that has
// no stored hash yet, is written out as a PNG with its new hash, so the
// change can be looked at before the hash is updated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/read_scene.h"
#include "app/run_scene.h"
#include "io/png_file.h"

namespace isoshade {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> GalleryScenes() {
  std::vector<std::string> stems;
  for (const auto& entry : fs::directory_iterator(ISOSHADE_GALLERY_DIR)) {
    if (entry.path().extension() == ".toml") stems.push_back(entry.path().stem().string());
  }
  std::sort(stems.begin(), stems.end());
  return stems;
}

fs::path ScenePath(const std::string& stem) {
  return fs::path(ISOSHADE_GALLERY_DIR) / (stem + ".toml");
}

// 64-bit FNV-1a of the picture's rows (blue, green, red per pixel).
std::string PictureHash(const Bitmap24& image) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.Row(y);
    for (int i = 0; i < 3 * image.Width(); ++i) {
      hash ^= row[i];
      hash *= 0x100000001B3ULL;
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::map<std::string, std::string> StoredHashes() {
  std::map<std::string, std::string> hashes;
  std::ifstream file(ISOSHADE_GALLERY_HASHES);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string stem;
    std::string hash;
    words >> stem >> hash;
    hashes[stem] = hash;
  }
  return hashes;
}

class GalleryTest : public testing::TestWithParam<std::string> {};

TEST_P(GalleryTest, DrawsItsStoredPicture) {
  const std::string& stem = GetParam();
  Scene scene;
  const SceneReadResult read = ReadSceneFile(ScenePath(stem).string(), scene);
  ASSERT_EQ(read.Message, "");
  EXPECT_FALSE(scene.Name.empty());
  EXPECT_GE(std::count(scene.Description.begin(), scene.Description.end(), '\n'), 2)
      << "a description of a few lines";

  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  const StartResult result = RunScene(scene, *context);
  ASSERT_EQ(result.Message, "");
  // An exact scene draws no triangles: its rays must meet the surface.
  EXPECT_GT(result.Exact ? result.Traced.Hits : result.TriangleCount, 0);

  const std::string hash = PictureHash(context->Images.Image);
  const std::map<std::string, std::string> stored = StoredHashes();
  const auto found = stored.find(stem);
  if (found == stored.end() || found->second != hash) {
    fs::create_directories(ISOSHADE_GALLERY_OUT);
    const std::string png = (fs::path(ISOSHADE_GALLERY_OUT) / (stem + ".png")).string();
    EXPECT_EQ(WritePng(context->Images.Image, png), "");
    ADD_FAILURE() << stem << ": the picture "
                  << (found == stored.end() ? "has no stored hash" : "differs from the stored one")
                  << "; it is in " << png << ". Once it looks right, store the line\n"
                  << stem << " " << hash << "\nin " << ISOSHADE_GALLERY_HASHES;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, GalleryTest, testing::ValuesIn(GalleryScenes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

TEST(GalleryListTest, ThirtyScenesOrMoreAndNoHashWithoutItsScene) {
  const std::vector<std::string> stems = GalleryScenes();
  EXPECT_GE(stems.size(), 30u);
  for (const auto& [stem, hash] : StoredHashes()) {
    EXPECT_TRUE(std::binary_search(stems.begin(), stems.end(), stem)) << stem;
    EXPECT_EQ(hash.size(), 16u) << stem;
  }
}

}  // namespace
}  // namespace isoshade
