/*
 * Runs the resource loader against real files in a temporary folder and checks what comes back
 * together with what is logged. The first fixture writes a small tree whose root has a file beside
 * it, so a path that escapes would find something to read. The second fixture adds a two-step
 * loader whose first step may run on read-ahead threads, and steers those threads through atomics.
 * Its tests start a read-ahead, wait until the reads have reached a known point, then load and
 * compare contents, counts and the recorded order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <set>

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

// Members are initialised in declaration order: root is built from dir, and resources from root.
// SetUp writes the files afterwards, so resources is constructed before its root folder exists.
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
    // A new capture for each path keeps the count of one line below per path, and must exist
    // before the load that logs.
    LogCapture logs;
    EXPECT_EQ(resources.LoadText(c.path), nullptr) << c.path;
    // ASSERT rather than EXPECT, because the lines below index the first entry.
    ASSERT_EQ(logs.Lines().size(), 1u) << c.path;
    EXPECT_NE(logs.Lines()[0].text.find("Refused resource path"), std::string::npos) << c.path;
    EXPECT_NE(logs.Lines()[0].text.find(c.reason), std::string::npos) << logs.Lines()[0].text;
    EXPECT_EQ(logs.Lines()[0].level, eLogLevel::Error);
  }
}

// Links are followed wherever they stand in the path: out of the root is refused, inside it
// is read; a root that is itself reached through a link is no escape.
TEST_F(ResourcesTest, ALinkOutOfTheRootIsRefusedAndOneInsideItIsFollowed) {
  // The link points at the parent of the root, so "escape/secret.txt" holds no ".." and looks
  // harmless as text. Only following the link shows where it leads.
  std::filesystem::create_symlink(dir.Path(), root / "escape");
  std::filesystem::create_symlink(dir / "secret.txt", root / "UI/leak.txt");
  std::filesystem::create_directory_symlink(root / "Dialogs", root / "UI/talks");
  // "UI/leak" names no extension, so the file found by searching the folder has to pass the same
  // check as one named in full.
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
  // The name is the file name without folder or extension.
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
  // The write time set an hour back makes the folder old enough for its listing to be kept, so the
  // steps below go through a kept listing and not a fresh one.
  EXPECT_EQ(resources.Resolve("UI/portrait_3"), root / "UI/portrait_3.png");
  // A miss is looked up before the file exists, so that a remembered miss would show in the next
  // look-up.
  EXPECT_FALSE(resources.Resolve("UI/badge"));
  Write(root / "UI/badge.png", "PNG");
  EXPECT_EQ(resources.Resolve("UI/badge"), root / "UI/badge.png");
  Write(root / "UI/portrait_3.jpg", "JPG");
  EXPECT_EQ(resources.Resolve("UI/portrait_3"), root / "UI/portrait_3.jpg");  // the first by name
  std::filesystem::remove(root / "UI/portrait_3.jpg");
  std::filesystem::remove(root / "UI/portrait_3.png");
  EXPECT_FALSE(resources.Resolve("UI/portrait_3"));
  // With the folder itself gone, the look-up has to give an empty result and not throw.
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
    // The exception must not reach the caller of Load: it becomes a null result and a log line
    // with this message and the file's name.
    if (a.text == "bad") throw std::runtime_error("not a shout");
    return std::make_shared<Shout>(Shout{a.text + "!"});
  });
  auto first = resources.Load<Shout>("Dialogs/intro");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "HELLO!");
  // Compares pointers: the second load hands out the same object, which is why the loader has run
  // once.
  EXPECT_EQ(resources.Load<Shout>("Dialogs/intro"), first);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(resources.UnloadUnusedAssets(), 0u);  // still held here
  first.reset();
  EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);
  resources.Load<Shout>("Dialogs/intro");
  // The second run of the loader proves that the unload really dropped the cached object.
  EXPECT_EQ(loads, 2);

  Write(root / "bad.txt", "bad");
  LogCapture logs;
  EXPECT_EQ(resources.Load<Shout>("bad"), nullptr);
  EXPECT_TRUE(logs.Contains("not a shout"));
  EXPECT_TRUE(logs.Contains("bad.txt"));
}

// A loader in two steps that counts its first steps, which a test may hold at one path.
class ReadAheadTest : public ResourcesTest {
 protected:
  struct Shout {
    std::string text;
  };
  std::atomic<int> reads{0};
  // Guards readFiles, which the loader's first step fills from read-ahead threads as well as from
  // the test's own.
  std::mutex readPaths;
  std::multiset<std::string> readFiles;
  // A test sets held to block the read of holdAt; the loader sets holding to tell the test that it
  // has got there.
  std::atomic<bool> held{false}, holding{false};
  // Set before BeginReadAhead, as the reading threads look at it without a lock.
  std::string holdAt;

  void SetUp() override {
    ResourcesTest::SetUp();
    for (const char* name : {"a", "b", "c", "d"}) Write(root / "Shouts" / (std::string(name) + ".txt"), name);
    resources.RegisterLoader<Shout, std::string>(
        [this](const TextAsset& asset) {
          if (asset.name == holdAt) {
            holding = true;
            holding.notify_all();
            // Returns at once if held is already false, so releasing early can't leave the thread
            // asleep.
            held.wait(true);
          }
          {
            std::lock_guard lock(readPaths);
            readFiles.insert(asset.name);
          }
          // Counted after the insert, so whoever has seen the count finds the name in readFiles
          // too.
          ++reads;
          reads.notify_all();
          return asset.text;
        },
        [](std::string text) { return std::make_shared<Shout>(Shout{text + "!"}); });
  }
  void WaitForReads(int count) {
    // An atomic wait ends on a change from the value seen, not at a target, hence the loop: for a
    // count of 2 it may wait on 0, then on 1, and stops at 2.
    for (int seen = reads; seen < count; seen = reads) reads.wait(seen);
  }
  std::string Loaded(const char* path) {
    auto shout = resources.Load<Shout>(path);
    return shout ? shout->text : "(null)";
  }
};

TEST_F(ReadAheadTest, LoadsTakeWhatWasReadAheadAndTheLoadsAreRecordedInOrder) {
  LogCapture logs;
  // Five paths but two reads: "gone" has no file, "../secret" is refused, and the second "a" is a
  // repeat.
  ASSERT_TRUE(resources.BeginReadAhead<Shout>({"Shouts/b", "Shouts/a", "Shouts/gone", "../secret", "Shouts/a"}, 2));
  WaitForReads(2);
  // Paths that can't be read ahead are left to their loads: nothing is said of them yet.
  EXPECT_TRUE(logs.Lines().empty());
  EXPECT_EQ(Loaded("Shouts/a"), "a!");
  EXPECT_EQ(Loaded("Shouts/c"), "c!");
  EXPECT_EQ(Loaded("Shouts/b"), "b!");
  EXPECT_EQ(Loaded("Shouts/a"), "a!");  // from the cache
  EXPECT_EQ(Loaded("Shouts/gone"), "(null)");
  EXPECT_TRUE(logs.Contains("No resource at 'Shouts/gone'"));
  // Just a and b count: the repeated load of a came from the cache.
  EXPECT_EQ(resources.ReadAheadTaken(), 2u);
  EXPECT_EQ(reads, 3);  // c alone was read by its load
  // The order is that of the loads, not of the read-ahead list; the cached repeat and the failed
  // load are left out.
  EXPECT_EQ(resources.EndReadAhead(), (std::vector<std::string>{"Shouts/a", "Shouts/c", "Shouts/b"}));
  EXPECT_EQ(Loaded("Shouts/d"), "d!");
  EXPECT_TRUE(resources.EndReadAhead().empty());  // no longer recorded

  struct Plain {};
  resources.RegisterLoader<Plain>([](const TextAsset&) { return std::make_shared<Plain>(); });
  // A loader registered in one step has no first half to run ahead, so the call declines.
  EXPECT_FALSE(resources.BeginReadAhead<Plain>({"Shouts/a"}, 1));
}

TEST_F(ReadAheadTest, AFileChangedSinceItWasReadAheadIsReadAgain) {
  ASSERT_TRUE(resources.BeginReadAhead<Shout>({"Shouts/a", "Shouts/b"}, 1));
  WaitForReads(2);
  // The new text differs in length, 13 characters against 1, so the change doesn't hang on the
  // clock's resolution alone.
  Write(root / "Shouts/a.txt", "a, longer now");
  std::filesystem::remove(root / "Shouts/b.txt");
  // The same path now resolves to another file, so what was read from b.txt no longer answers for
  // it.
  Write(root / "Shouts/b.png", "b as a picture");
  EXPECT_EQ(Loaded("Shouts/a"), "a, longer now!");
  EXPECT_EQ(Loaded("Shouts/b"), "b as a picture!");
  EXPECT_EQ(resources.ReadAheadTaken(), 0u);
}

TEST_F(ReadAheadTest, ALoadWaitsForAReadUnderWayAndReadsAPathNotYetBegunItself) {
  holdAt = "a";
  // Both must be set before the read-ahead begins, or the thread could run past a without
  // stopping.
  held = true;
  ASSERT_TRUE(resources.BeginReadAhead<Shout>({"Shouts/a", "Shouts/b"}, 1));
  holding.wait(false);
  // The one thread is held in a's read: b is not begun, and its load reads it.
  EXPECT_EQ(Loaded("Shouts/b"), "b!");
  held = false;
  held.notify_all();
  EXPECT_EQ(Loaded("Shouts/a"), "a!");
  // Only a was taken from the read-ahead; b was read by its own load.
  EXPECT_EQ(resources.ReadAheadTaken(), 1u);
  resources.EndReadAhead();
  std::lock_guard lock(readPaths);
  EXPECT_EQ(readFiles, (std::multiset<std::string>{"a", "b"}));  // nothing was read twice
}

}  // namespace
}  // namespace engine
