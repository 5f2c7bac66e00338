// The local server's database when the disk gives out.
#include <gtest/gtest.h>

#include <string>

#include "localserver/Database.h"
#include "platform/log/Log.h"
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

}  // namespace
}  // namespace zentaro::localserver
