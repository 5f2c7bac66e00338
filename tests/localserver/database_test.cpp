// The local server's database when the disk gives out, or the file is damaged.
#include <gtest/gtest.h>

#include <string>

#include "localserver/Database.h"
#include "localserver/GameServer.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tests/localserver/LocalServerTestKit.h"
#include "tests/support/TempDir.h"

namespace zentaro::localserver {
namespace {

// A database that can't grow (as on a full disk) refuses the transaction, and the log says
// the disk is full, not a rollback that could not run.
TEST(Database, AFullDatabaseRefusesTheTransactionWithoutASpuriousRollbackError) {
  vexmoor_testing::TempDir dir;
  Database db;
  std::string error;
  ASSERT_TRUE(db.Open(dir / "server.db", error)) << error;
  ASSERT_TRUE(db.Transaction([&] { return db.Execute("PRAGMA max_page_count = 40;"); }));
  engine::LogCapture log;
  const bool committed = db.Transaction([&] {
    for (int i = 0; i < 200; ++i)
      if (!db.Prepare("INSERT INTO users (id, secret_digest, first_session) VALUES (?, zeroblob(4000), 0)")
               .Bind(1, "user-" + std::to_string(i))
               .Run())
        return false;
    return true;
  });
  EXPECT_FALSE(committed);
  EXPECT_TRUE(log.Contains("full")) << "the cause is logged";
  EXPECT_FALSE(log.Contains("cannot rollback"));
  // The database still works once there is room again.
  ASSERT_TRUE(db.Transaction([&] { return db.Execute("PRAGMA max_page_count = 100000;"); }));
  EXPECT_TRUE(db.Transaction([&] {
    return db.Prepare("INSERT INTO users (id, secret_digest, first_session) VALUES ('after', 'x', 0)").Run();
  }));
}

// A database file that is not one, or whose pages are damaged: the standalone server refuses to
// open it and says why; the game's own server keeps it aside, byte for byte, and opens a new
// one. A folder in the file's place is no damage: both refuse it.
TEST(Database, ADamagedFileIsKeptAsideOnlyByTheGamesOwnServer) {
  const std::string notADatabase = std::string("SQLite format 3") + std::string(4096, '\x5a');
  struct Case {
    const char* name;
    bool folder;            // a folder where the file should be
    bool keepDamagedAside;  // the game's own server
    bool opens;
  };
  const Case cases[] = {
      {"a damaged file, the standalone server", false, false, false},
      {"a damaged file, the game's own server", false, true, true},
      {"a folder in its place, the game's own server", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vexmoor_testing::TempDir dir;
    LocalServerSettings settings = testing::TestSettings(dir.Path());
    const std::filesystem::path path = settings.DatabasePath();
    if (c.folder) {
      std::filesystem::create_directories(path);
    } else {
      ASSERT_TRUE(engine::AtomicWriteFile(path, notADatabase));
    }
    GameServer server(settings);
    if (c.keepDamagedAside) server.KeepDamagedDatabaseAside();
    std::string error;
    engine::LogCapture log;
    EXPECT_EQ(server.Open(error), c.opens) << error;
    if (!c.opens) {
      EXPECT_NE(error.find(path.string()), std::string::npos) << error;
      EXPECT_TRUE(server.DatabaseKeptAside().empty());
      if (!c.folder) {
        EXPECT_NE(error.find("not a database"), std::string::npos) << error;
        std::string kept;
        ASSERT_TRUE(engine::ReadFile(path, kept));
        EXPECT_EQ(kept, notADatabase) << "nothing was written over it";
      }
      continue;
    }
    const std::string aside = path.string() + ".unreadable";
    EXPECT_EQ(server.DatabaseKeptAside(), aside);
    EXPECT_TRUE(log.Contains("kept aside as " + aside)) << "the log says where";
    std::string kept;
    ASSERT_TRUE(engine::ReadFile(aside, kept));
    EXPECT_EQ(kept, notADatabase);
    // The new database serves: a player registers.
    const Json reply = Json::parse(server.HandleCall(
        "User/Register", testing::SignedForm(R"({"device":"Desk Top"})", server.Settings().signingHash)));
    EXPECT_EQ(reply["result"], 1) << reply.dump();
  }
}

}  // namespace
}  // namespace zentaro::localserver
