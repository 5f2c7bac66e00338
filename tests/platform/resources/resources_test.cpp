#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using vexmoor_testing::TempDir;

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

class ResourcesTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path root = dir / "resources";
  Resources resources{root};
  void SetUp() override {
    Write(root / "Dialogs/intro.txt", "HELLO");
    Write(root / "UI/portrait_3.png", "PNG");
    Write(dir / "secret.txt", "outside");
  }
};

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {
      {"/etc/passwd", "absolute"},
      {"../secret.txt", "\"..\""},
      {"Dialogs/../../secret.txt", "\"..\""},
      {"Dialogs\\intro.txt", "backslash"},
      {"C:/Windows/win.ini", "drive letter"},
      {"c:secret.txt", "drive letter"},
      {"", "empty"},
  };
  for (const Case& c : cases) {
    LogCapture logs;
    EXPECT_EQ(resources.LoadText(c.path), nullptr) << c.path;
    ASSERT_EQ(logs.Lines().size(), 1u) << c.path;
    EXPECT_NE(logs.Lines()[0].text.find("Refused resource path"), std::string::npos) << c.path;
    EXPECT_NE(logs.Lines()[0].text.find(c.reason), std::string::npos) << logs.Lines()[0].text;
    EXPECT_EQ(logs.Lines()[0].level, eLogLevel::Error);
  }
}

// Links are followed wherever they stand in the path: out of the root is refused, inside it
// is read; a root that is itself reached through a link is no escape.
TEST_F(ResourcesTest, ALinkOutOfTheRootIsRefusedAndOneInsideItIsFollowed) {
  std::filesystem::create_symlink(dir.Path(), root / "escape");
  std::filesystem::create_symlink(dir / "secret.txt", root / "UI/leak.txt");
  std::filesystem::create_directory_symlink(root / "Dialogs", root / "UI/talks");
  for (const char* path : {"escape/secret.txt", "UI/leak.txt", "UI/leak"}) {
    LogCapture logs;
    EXPECT_EQ(resources.LoadText(path), nullptr) << path;
    EXPECT_TRUE(logs.Contains("Refused resource path")) << path;
  }
  for (const char* path : {"UI/talks/intro.txt", "UI/talks/intro"}) {
    auto text = resources.LoadText(path);
    ASSERT_NE(text, nullptr) << path;
    EXPECT_EQ(text->text, "HELLO");
  }
  std::filesystem::create_directory_symlink(root, dir / "linked");
  Resources throughLink(dir / "linked");
  EXPECT_EQ(throughLink.LoadText("Dialogs/intro")->text, "HELLO");
  LogCapture logs;
  EXPECT_EQ(throughLink.LoadText("escape/secret.txt"), nullptr);
  EXPECT_TRUE(logs.Contains("leads outside"));
}

TEST_F(ResourcesTest, TextAssetsByPathWithOrWithoutExtension) {
  auto intro = resources.LoadText("Dialogs/intro");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->text, "HELLO");
  EXPECT_EQ(intro->name, "intro");
  EXPECT_EQ(resources.LoadText("Dialogs/intro.txt")->text, "HELLO");
  EXPECT_TRUE(resources.Exists("UI/portrait_3"));
  EXPECT_TRUE(UnsafeRelativePathReason("./UI/portrait_3") == nullptr);

  LogCapture logs;
  EXPECT_EQ(resources.LoadText("Dialogs/missing"), nullptr);
  EXPECT_TRUE(logs.Contains("No resource at 'Dialogs/missing'"));
}

TEST_F(ResourcesTest, AFolderIsListedAgainOnceItChanges) {
  // An old folder's listing is kept between look-ups; what changes it is seen all the same.
  std::filesystem::last_write_time(root / "UI", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(resources.Resolve("UI/portrait_3"), root / "UI/portrait_3.png");
  EXPECT_FALSE(resources.Resolve("UI/badge"));
  Write(root / "UI/badge.png", "PNG");
  EXPECT_EQ(resources.Resolve("UI/badge"), root / "UI/badge.png");
  Write(root / "UI/portrait_3.jpg", "JPG");
  EXPECT_EQ(resources.Resolve("UI/portrait_3"), root / "UI/portrait_3.jpg");  // the first by name
  std::filesystem::remove(root / "UI/portrait_3.jpg");
  std::filesystem::remove(root / "UI/portrait_3.png");
  EXPECT_FALSE(resources.Resolve("UI/portrait_3"));
  std::filesystem::remove_all(root / "UI");
  EXPECT_FALSE(resources.Resolve("UI/badge"));
}

TEST_F(ResourcesTest, TypedAssetsAreCachedUntilUnused) {
  struct Shout {
    std::string text;
  };
  int loads = 0;
  resources.RegisterLoader<Shout>([&](const TextAsset& a) {
    ++loads;
    if (a.text == "bad") throw std::runtime_error("not a shout");
    return std::make_shared<Shout>(Shout{a.text + "!"});
  });
  auto first = resources.Load<Shout>("Dialogs/intro");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "HELLO!");
  EXPECT_EQ(resources.Load<Shout>("Dialogs/intro"), first);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(resources.UnloadUnusedAssets(), 0u);  // still held here
  first.reset();
  EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);
  resources.Load<Shout>("Dialogs/intro");
  EXPECT_EQ(loads, 2);

  Write(root / "bad.txt", "bad");
  LogCapture logs;
  EXPECT_EQ(resources.Load<Shout>("bad"), nullptr);
  EXPECT_TRUE(logs.Contains("not a shout"));
  EXPECT_TRUE(logs.Contains("bad.txt"));
}

}  // namespace
}  // namespace engine
