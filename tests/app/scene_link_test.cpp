// The scene as a page address's fragment: every gallery scene and the
// default make links that read back the same scene; short links for small
// changes; the faults of a link with their messages; a field that does not
// convert reported with the panel's message.
#include "app/scene_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/read_scene.h"
#include "base/messages.h"

namespace isoshade {
namespace {

TEST(SceneLink, GalleryScenesReadBackTheSame) {
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ISOSHADE_GALLERY_DIR)) {
    if (entry.path().extension() != ".toml") continue;
    Scene scene;
    ASSERT_EQ(ReadSceneFile(entry.path().string(), scene).Message, "") << entry.path();
    const std::string link = SceneLink(scene);
    ASSERT_FALSE(link.empty()) << entry.path();
    Scene again;
    const SceneReadResult read = ReadSceneLink(link, again);
    EXPECT_EQ(read.Message, "") << link;
    EXPECT_TRUE(again == scene) << entry.path() << "\n" << link;
    ++scenes;
  }
  EXPECT_GT(scenes, 30);
}

TEST(SceneLink, OnlyWhatDiffersFromTheDefaults) {
  EXPECT_EQ(SceneLink(Scene{}), "#");
  Scene scene;
  scene.Fields.EditRov = "x^2+y^2+z^2-1";
  scene.Fields.EditNodalPoints = "41";
  scene.Picture.Exact = true;
  scene.Color = Rgb{200, 30, 30};
  scene.Name = "true";  // a text, however it reads
  const std::string link = SceneLink(scene);
  EXPECT_EQ(link,
            "#name=true&formula=x%5E2+y%5E2+z%5E2-1&points=41&color=200,30,30&picture.exact="
            "true");
  Scene again;
  ASSERT_EQ(ReadSceneLink(link, again).Message, "");
  EXPECT_TRUE(again == scene);
  // Without its '#', and a y2 that does not follow from x1, x2 and y1.
  scene.Fields.EditY2 = "2";
  const std::string withY2 = SceneLink(scene);
  EXPECT_NE(withY2.find("&y2=2"), std::string::npos) << withY2;
  ASSERT_EQ(ReadSceneLink(std::string_view(withY2).substr(1), again).Message, "");
  EXPECT_TRUE(again == scene);
}

struct FaultCase {
  const char* Link;
  const char* Message;  // the message's beginning
};

TEST(SceneLink, FaultsAreNamedAndLeaveTheSceneAsItWas) {
  const FaultCase cases[] = {
      {"#formula", "link:1: 'formula' is no key=value pair"},
      {"#nodal_points=9&Formula=x", "link:2: 'Formula' is not a scene key"},
      {"#a..b=1", "link:1: 'a..b' is not a scene key"},
      {"#format=1", "link:1: key 'format' is not part of a link"},
      {"#formula=%ZZ", "link:1: key 'formula': '%' is not followed by two hexadecimal digits"},
      {"#formula=x%", "link:1: key 'formula': '%' is not followed"},
      {"#formula=%C3", "link:1: key 'formula': the value is not UTF-8 text"},
      {"#formula=%00", "link:1: key 'formula': the value is not UTF-8 text"},
      {"#bogus=1", "link:1:"},
      {"#picture.exact=yes", "link:1:"},
      {"#color=300,0,0", "link:1:"},
      {"#formula=x&formula=y", "link:2:"},
  };
  for (const FaultCase& c : cases) {
    Scene scene;
    scene.Name = "kept";
    const SceneReadResult read = ReadSceneLink(c.Link, scene);
    EXPECT_EQ(read.Message.rfind(c.Message, 0), 0u) << c.Link << ": " << read.Message;
    EXPECT_FALSE(read.HasField) << c.Link;
    EXPECT_EQ(scene.Name, "kept") << c.Link;
  }
  Scene scene;
  EXPECT_NE(ReadSceneLink(std::string(kMaxSceneFileBytes + 2, 'a'), scene).Message.find("too long"),
            std::string::npos);
}

TEST(SceneLink, AColourReadsAsEveryShellReadsIt) {
  Scene scene;
  EXPECT_TRUE(ReadSceneLink("#color=007,10,0&picture.back_color=1,2,3", scene).Message.empty());
  EXPECT_EQ(scene.Color, (Rgb{7, 10, 0}));
  EXPECT_EQ(scene.Picture.BackColor, (Rgb{1, 2, 3}));
  for (const char* bad : {"#color=256,0,0", "#color=0255,0,0", "#color=1,2"}) {
    Scene kept;
    EXPECT_EQ(ReadSceneLink(bad, kept).Message.rfind("link:1:", 0), 0u) << bad;
    EXPECT_EQ(kept.Color, Scene().Color) << bad;
  }
}

TEST(SceneLink, AFieldThatDoesNotConvertIsThePanelsMessage) {
  Scene scene;
  const SceneReadResult read = ReadSceneLink("#def_x1=abc", scene);
  EXPECT_TRUE(read.HasField);
  EXPECT_EQ(read.Field, PanelField::EditDefX1);
  EXPECT_EQ(read.FieldMessage, msg::kBadNumber);
  EXPECT_EQ(scene.Fields.EditDefX1, "abc");  // read all the same, as the panel holds it
}

// A scene that opens from a file but whose link its reader would refuse
// gets no link, with the reader's reason; a scene with a field that does
// not convert still gets one, which reads back with the same message.
TEST(SceneLink, NoLinkThatWouldNotOpenItsScene) {
  Scene nul;
  nul.Name = std::string("a\0b", 3);
  Scene large;
  for (int i = 0; i < 300000; ++i) large.Description += "\u00e9";  // 600 kB, %C3%A9 each
  const struct {
    const Scene* scene;
    std::string fault;
  } cases[] = {
      {&nul, "the link would not open: link:1: key 'name': the value is not UTF-8 text"},
      {&large, "the link would not open: link: too long (1800019 bytes; at most 1048576)"},
  };
  for (const auto& c : cases) {
    std::string fault;
    EXPECT_EQ(SceneLink(*c.scene, &fault), "");
    EXPECT_EQ(fault, c.fault);
  }

  Scene bad;
  bad.Fields.EditAlfa = "1,5";
  std::string fault;
  const std::string link = SceneLink(bad, &fault);
  EXPECT_EQ(fault, "");
  Scene back;
  const SceneReadResult read = ReadSceneLink(link, back);
  EXPECT_TRUE(read.HasField);
  EXPECT_TRUE(back == bad);
}

}  // namespace
}  // namespace isoshade
