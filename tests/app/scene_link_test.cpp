// The scene as a page address's fragment: every gallery scene and the
// default make links that read back the same scene; short links for small
// changes; the faults of a link with their messages; a field that does not
// convert reported with the panel's message. The short form of a gallery
// scene reads to the scene its long form reads to.
#include "app/scene_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

std::string GalleryText(const std::string& name) {
  std::ifstream file(std::string(ISOSHADE_GALLERY_DIR) + "/" + name + ".toml", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every gallery scene as it is: "#scene=NAME" alone, read back the same.
TEST(GalleryLink, AGalleryScenesShortFormIsItsName) {
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ISOSHADE_GALLERY_DIR)) {
    if (entry.path().extension() != ".toml") continue;
    const std::string name = entry.path().stem().string();
    ASSERT_TRUE(IsGalleryName(name)) << name;
    const std::string text = GalleryText(name);
    Scene scene;
    ASSERT_EQ(ReadSceneText(text, "gallery", scene).Message, "") << name;
    std::string fault;
    EXPECT_EQ(GalleryLink(scene, name, text, &fault), "#scene=" + name) << fault;
    Scene again;
    EXPECT_EQ(ReadGalleryLink("#scene=" + name, text, again).Message, "");
    EXPECT_TRUE(again == scene) << name;
    ++scenes;
  }
  EXPECT_GT(scenes, 30);
}

// A changed gallery scene: its short form holds only what changed, and it
// and the long form read to the same scene.
TEST(GalleryLink, ShortAndLongFormsReadToTheSameScene) {
  const std::string torus = GalleryText("torus");
  const struct {
    const char* What;
    std::function<void(Scene&)> Change;
    const char* Short;  // "" where only the reading back is checked
  } cases[] = {
      {"a new angle", [](Scene& s) { s.Fields.EditAlfa = "30"; }, "#scene=torus&alfa=30"},
      {"a parameter", [](Scene& s) { s.Fields.EditParamK = "0.5"; },
       "#scene=torus&parameters.k.value=0.5"},
      {"a parameter back to the panel's", [](Scene& s) { s.Fields = DefaultPanelFields(); }, ""},
      {"Depth off, Exact on",
       [](Scene& s) {
         s.Picture.Depth = false;
         s.Picture.Exact = true;
       },
       "#scene=torus&picture.depth=false&picture.exact=true"},
      {"x1 alone, y2 following", [](Scene& s) { s.Fields.EditX1 = "-2.2"; }, ""},
      {"a zoom",
       [](Scene& s) {
         s.Fields.EditX1 = "-1";
         s.Fields.EditX2 = "1";
         s.Fields.EditY1 = "-1";
         s.Fields.EditY2 = "1";
       },
       "#scene=torus&x1=-1&x2=1&y1=-1&y2=1"},  // "1", not the "1.00" y1 would give
      {"a y2 of its own", [](Scene& s) { s.Fields.EditY2 = "3"; }, "#scene=torus&y2=3"},
      {"a formula of one's own, no name or description",
       [](Scene& s) {
         s.Fields.EditRov = "x^2+y^2+z^2-1";
         s.Name.clear();
         s.Description.clear();
       },
       "#scene=torus&name=&description=&formula=x%5E2+y%5E2+z%5E2-1"},
  };
  for (const auto& c : cases) {
    Scene scene;
    ASSERT_EQ(ReadSceneText(torus, "torus.toml", scene).Message, "");
    c.Change(scene);
    std::string fault;
    const std::string shortLink = GalleryLink(scene, "torus", torus, &fault);
    ASSERT_EQ(fault, "") << c.What;
    if (*c.Short != '\0') {
      EXPECT_EQ(shortLink, c.Short) << c.What;
    }
    const std::string longLink = SceneLink(scene);
    EXPECT_LT(shortLink.size(), longLink.size()) << c.What;
    Scene fromShort, fromLong;
    EXPECT_EQ(ReadGalleryLink(shortLink, torus, fromShort).Message, "") << shortLink;
    EXPECT_EQ(ReadSceneLink(longLink, fromLong).Message, "") << longLink;
    EXPECT_TRUE(fromShort == scene) << c.What << ": " << shortLink;
    EXPECT_TRUE(fromLong == fromShort) << c.What;
  }
}

// A gallery scene's clip changed or taken away: the short form says so,
// an empty list being no clip.
TEST(GalleryLink, AClipChangedOrTakenAwayLinksBack) {
  const std::string barth = GalleryText("barth_sextic_in_sphere");
  for (const char* sphere : {"", "0,0,0,0.9"}) {
    Scene scene;
    ASSERT_EQ(ReadSceneText(barth, "barth_sextic_in_sphere.toml", scene).Message, "");
    ASSERT_FALSE(scene.Picture.Clip.Sphere.empty());
    scene.Picture.Clip.Sphere = sphere;
    std::string fault;
    const std::string link = GalleryLink(scene, "barth_sextic_in_sphere", barth, &fault);
    ASSERT_EQ(fault, "") << sphere;
    EXPECT_NE(link.find(std::string("clip.sphere=") + sphere), std::string::npos) << link;
    Scene back;
    EXPECT_EQ(ReadGalleryLink(link, barth, back).Message, "") << link;
    EXPECT_TRUE(back == scene) << link;
  }
}

TEST(GalleryLink, FaultsAreNamedAndLeaveTheSceneAsItWas) {
  const std::string torus = GalleryText("torus");
  const struct {
    const char* Link;
    std::string Gallery;
    const char* Message;  // the message's beginning
  } cases[] = {
      {"#scene=../torus", torus, "link:1: key 'scene': '../torus' is no gallery scene's name"},
      {"#scene=", torus, "link:1: key 'scene': '' is no gallery scene's name"},
      {"#scene=torus&alfa", torus, "link:2: 'alfa' is no key=value pair"},
      {"#scene=torus&format=1", torus, "link:2: key 'format' is not part of a link"},
      {"#scene=torus&scene=sphere", torus, "link:2:"},
      {"#scene=torus&bogus=1&alfa=3", torus, "link:2:"},
      {"#scene=torus&alfa=1&alfa=2", torus, "link:3:"},
      {"#scene=torus", "not a scene", "torus.toml:"},
  };
  for (const auto& c : cases) {
    Scene scene;
    scene.Name = "kept";
    const SceneReadResult read = ReadGalleryLink(c.Link, c.Gallery, scene);
    EXPECT_EQ(read.Message.rfind(c.Message, 0), 0u) << c.Link << ": " << read.Message;
    EXPECT_EQ(scene.Name, "kept") << c.Link;
  }
  // A field that does not convert: read all the same, with the panel's
  // message naming its pair.
  Scene scene;
  const SceneReadResult read = ReadGalleryLink("#scene=torus&alfa=1,5", torus, scene);
  EXPECT_TRUE(read.HasField);
  EXPECT_EQ(read.Message.rfind("link:2:", 0), 0u) << read.Message;
  EXPECT_EQ(scene.Fields.EditAlfa, "1,5");
  EXPECT_EQ(scene.Name, "Torus");
}

TEST(GalleryLink, OnlyAFirstPairSceneNamesAGalleryScene) {
  const struct {
    const char* Fragment;
    const char* Name;
  } cases[] = {
      {"#scene=torus&alfa=30", "torus"},
      {"scene=torus", "torus"},
      {"#scene=", ""},
      {"#alfa=30&scene=torus", ""},
      {"#scenes=torus", ""},
      {"#formula=x", ""},
      {"#", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GalleryLinkName(c.Fragment), c.Name) << c.Fragment;
  // The long reader does not take the short form.
  Scene scene;
  EXPECT_EQ(ReadSceneLink("#scene=torus", scene).Message.rfind("link:1:", 0), 0u);
}

}  // namespace
}  // namespace isoshade
