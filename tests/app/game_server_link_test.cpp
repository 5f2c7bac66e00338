// The embedded game server's start and stop as the app drives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameServerLink.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using vexmoor::app::GameServerLink;

// The exit stops the server on a thread of its own; whatever comes next must find its database
// closed, its write-ahead log folded in, and the folder free for the next server.
TEST(GameServerLink, AServerStoppedInTheBackgroundIsClosedBeforeAnythingElseUsesItsFolder) {
  vexmoor_testing::TempDir data;
  const fs::path wal = data / "server" / "vexmoor-server.db-wal";
  GameServerLink link;
  std::string error;
  ASSERT_TRUE(link.Start("", data.Path(), error)) << error;
  ASSERT_TRUE(link.Embedded());

  link.StopInBackground();
  EXPECT_FALSE(link.Embedded());
  // Started again at once over the same folder: the stop is waited for first.
  ASSERT_TRUE(link.Start("", data.Path(), error)) << error;
  EXPECT_TRUE(link.Embedded());
  EXPECT_NE(link.Address().baseUrl.find("http://127.0.0.1:"), std::string::npos);

  link.StopInBackground();
  link.StopInBackground();  // a second request while one runs changes nothing
  link.Stop();
  EXPECT_FALSE(link.Embedded());
  EXPECT_TRUE(fs::exists(data / "server" / "vexmoor-server.db"));
  EXPECT_FALSE(fs::exists(wal)) << "the database was not closed when Stop returned";
}

// Settings read ahead serve only a start over the folder they were read for.
TEST(GameServerLink, SettingsReadAheadServeTheStartOverTheirFolder) {
  vexmoor_testing::TempDir ahead, other;
  for (const fs::path* folder : {&ahead.Path(), &other.Path()}) {
    GameServerLink link;
    link.Prepare("", ahead.Path());
    std::string error;
    ASSERT_TRUE(link.Start("", *folder, error)) << error;
    EXPECT_NE(link.Address().baseUrl.find("http://127.0.0.1:"), std::string::npos);
    link.Stop();
    EXPECT_TRUE(fs::exists(*folder / "server" / "vexmoor-server.db")) << *folder;
  }
  // Another server named: nothing is read ahead and nothing embedded starts.
  vexmoor_testing::TempDir unused;
  GameServerLink named;
  named.Prepare("http://127.0.0.1:9/", unused.Path());
  std::string error;
  ASSERT_TRUE(named.Start("http://127.0.0.1:9/", unused.Path(), error)) << error;
  EXPECT_FALSE(named.Embedded());
  EXPECT_FALSE(fs::exists(unused / "server"));
}

// The app's start listens first and opens beside its own start: an open that fails is
// reported (and ends the start) instead of being lost on its thread.
TEST(GameServerLink, AnOpenBesideTheCallerTellsHowItWent) {
  struct Case {
    const char* name;
    bool databaseBlocked;  // a folder where the database file goes
  };
  for (const Case& c : {Case{"opened", false}, Case{"the database can't be opened", true}}) {
    vexmoor_testing::TempDir data;
    if (c.databaseBlocked) fs::create_directories(data / "server" / "vexmoor-server.db");
    GameServerLink link;
    std::string error;
    ASSERT_TRUE(link.Start("", data.Path(), error, 0, /*openBeside=*/true)) << c.name << ": " << error;
    EXPECT_NE(link.Address().baseUrl.find("http://127.0.0.1:"), std::string::npos) << c.name;
    const std::string why = link.WaitOpen();
    EXPECT_EQ(link.OpenFailed(), c.databaseBlocked) << c.name << ": " << why;
    if (c.databaseBlocked)
      EXPECT_EQ(why.rfind("the embedded game server can't start: the database ", 0), 0u) << why;
    else
      EXPECT_EQ(why, "") << c.name;
    link.Stop();
  }
}

}  // namespace
