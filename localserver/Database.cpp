#include "localserver/Database.h"

#include <cerrno>
#include <mutex>
#include <string>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace zentaro::localserver {
namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY,
  secret_digest TEXT NOT NULL,
  device TEXT NOT NULL DEFAULT '',
  lang TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  nick TEXT NOT NULL DEFAULT '',
  first_session INTEGER NOT NULL,
  last_login INTEGER NOT NULL DEFAULT 0,
  data_save_time INTEGER NOT NULL DEFAULT 0,
  push_token TEXT NOT NULL DEFAULT '',
  push_language TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS resources (
  user_id TEXT NOT NULL REFERENCES users(id),
  resource TEXT NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY (user_id, resource)
);
CREATE TABLE IF NOT EXISTS social_links (
  user_id TEXT NOT NULL REFERENCES users(id),
  network TEXT NOT NULL,
  platform_id TEXT NOT NULL,
  real_name TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  extra TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (user_id, network),
  UNIQUE (network, platform_id)
);
CREATE TABLE IF NOT EXISTS sessions (
  digest TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  created INTEGER NOT NULL,
  superseded INTEGER NOT NULL DEFAULT 0,
  last_used INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions(user_id, superseded);
CREATE TABLE IF NOT EXISTS saves (
  user_id TEXT NOT NULL REFERENCES users(id),
  data_name TEXT NOT NULL,
  data_time INTEGER NOT NULL,
  body TEXT NOT NULL,
  PRIMARY KEY (user_id, data_name)
);
DROP TABLE IF EXISTS replies;
CREATE TABLE IF NOT EXISTS applied_calls (
  user_id TEXT NOT NULL,
  call_id TEXT NOT NULL,
  command TEXT NOT NULL,
  created INTEGER NOT NULL,
  reply TEXT NOT NULL,
  session TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (user_id, call_id)
);
CREATE TABLE IF NOT EXISTS entities (
  user_id TEXT NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL,
  entity_id TEXT NOT NULL,
  level INTEGER NOT NULL DEFAULT 0,
  amount INTEGER NOT NULL DEFAULT 0,
  flags INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, kind, entity_id)
);
)SQL";

// Columns a database made by an older server lacks: table, column, declaration.
struct AddedColumn {
  const char* table;
  const char* column;
  const char* declaration;
};
constexpr AddedColumn kAddedColumns[] = {
    {"sessions", "last_used", "INTEGER NOT NULL DEFAULT 0"},
    {"applied_calls", "session", "TEXT NOT NULL DEFAULT ''"},
};

constexpr const char* kIndexes = R"SQL(
DROP INDEX IF EXISTS applied_calls_by_age;
CREATE INDEX IF NOT EXISTS applied_calls_by_session ON applied_calls(session);
)SQL";

// The plain cause of a database that can't be opened or written: a full disk or a read-only
// folder as such, not SQLite's "disk I/O error" or "unable to open database file".
std::string Cause(sqlite3* db) {
  if (!db) return "out of memory";
  const int code = sqlite3_extended_errcode(db) & 0xff;
  if (code == SQLITE_FULL) return engine::DescribeWriteError(ENOSPC);
  if (code == SQLITE_READONLY) return engine::DescribeWriteError(EROFS);
  if (const int error = sqlite3_system_errno(db); error != 0) {
    const std::string said = engine::DescribeWriteError(error);
    if (said == engine::DescribeWriteError(ENOSPC) || said == engine::DescribeWriteError(EROFS)) return said;
  }
  return sqlite3_errmsg(db);
}

// The file itself is bad, not the disk or the folder it lies in.
bool IsDamage(sqlite3* db) {
  const int code = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_OK;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Calls hold the database for a few microseconds: a spin of some tens of microseconds at most
// mostly takes it without the sleep and wake-up of a blocked lock, which cost the waiting and
// the releasing thread more than the spin, even behind several calls.
void LockSoon(std::mutex& mutex) {
  for (int tries = 0; tries < 1000; ++tries) {
    if (mutex.try_lock()) return;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
  }
  mutex.lock();
}

}  // namespace

Query::~Query() {
  if (!statement_) return;
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

Query& Query::Bind(int index, std::string_view text) {
  if (statement_ &&
      sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    db_.MarkFailed("bind");
  return *this;
}

Query& Query::Bind(int index, int64_t value) {
  if (statement_ && sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) db_.MarkFailed("bind");
  return *this;
}

bool Query::Next() {
  if (!statement_) return false;
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) db_.MarkFailed(sqlite3_errstr(rc));
  return false;
}

bool Query::Run() {
  if (!statement_) return false;
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  db_.MarkFailed(sqlite3_errstr(rc));
  return false;
}

std::string Query::Text(int column) const {
  if (!statement_) return {};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

int64_t Query::Int(int column) const { return statement_ ? sqlite3_column_int64(statement_, column) : 0; }

bool Query::IsNull(int column) const {
  return !statement_ || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Database::~Database() { Close(); }

bool Database::Open(const std::filesystem::path& path, std::string& error, bool check) {
  Close();
  damaged_ = false;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    error = "the folder " + path.parent_path().string() + " can't be made: " + ec.message();
    return false;
  }
  auto fail = [&](const char* what) {
    error = "the database " + path.string() + " can't be " + what + ": " + Cause(db_);
    damaged_ = IsDamage(db_);
    Close();
    return false;
  };
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK)
    return fail("opened");
  sqlite3_busy_timeout(db_, 5000);
  // WAL with NORMAL sync survives a killed process with every committed transaction; only a
  // power cut may lose the last ones, never the file's consistency. The server is the file's
  // only user, so it holds it exclusively from the first access: no shared-memory index, and no
  // file locks taken and given back at each call's transaction.
  for (const char* pragma : {"PRAGMA locking_mode=EXCLUSIVE;", "PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;",
                             "PRAGMA foreign_keys=ON;"}) {
    if (!Execute(pragma)) return fail("set up");
  }
  if (check) {
    const std::string verdict = QuickCheck();
    if (!verdict.empty()) {
      error = "the database " + path.string() + " is damaged: " + verdict;
      damaged_ = true;
      Close();
      return false;
    }
  }
  bool ready = Execute(kSchema);
  for (const AddedColumn& added : kAddedColumns) {
    if (!ready || HasColumn(added.table, added.column)) continue;
    const std::string alter =
        std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column + " " + added.declaration + ";";
    ready = Execute(alter.c_str());
  }
  if (!ready || !Execute(kIndexes)) return fail("set up");
  return true;
}

// Empty when every page and index reads as it should, else what is wrong first.
std::string Database::QuickCheck() {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1);", -1, &statement, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db_);
  std::string verdict;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    verdict = text ? text : "";
    if (verdict == "ok") verdict.clear();
  } else if (rc != SQLITE_DONE) {
    verdict = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(statement);
  return verdict;
}

bool Database::HasColumn(const char* table, const char* column) {
  sqlite3_stmt* statement = nullptr;
  const std::string sql = std::string("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = ?1";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(statement, 1, column, -1, SQLITE_STATIC);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

void Database::Close() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Database::Execute(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    engine::Log::Error(std::string("#LocalServer# Database statement failed: ") + (message ? message : sqlite3_errstr(rc)));
    sqlite3_free(message);
    return false;
  }
  return true;
}

Query Database::Prepare(const char* sql) {
  auto it = statements_.find(std::string_view(sql));
  if (it == statements_.end()) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
      MarkFailed(sqlite3_errmsg(db_));
      return Query(*this, nullptr);
    }
    it = statements_.emplace(sql, statement).first;
  }
  return Query(*this, it->second);
}

// A statement of its own kept prepared, as every call begins and ends a transaction.
bool Database::Step(const char* sql) { return Prepare(sql).Run(); }

void Database::MarkFailed(std::string_view what) {
  if (!failed_) engine::Log::Error("#LocalServer# Database statement failed: " + std::string(what));
  failed_ = true;
}

bool Database::Transaction(const std::function<bool()>& body) {
  LockSoon(mutex_);
  std::lock_guard lock(mutex_, std::adopt_lock);
  if (!db_) return false;
  failed_ = false;
  if (!Step("BEGIN IMMEDIATE;")) return false;
  bool ok = false;
  try {
    ok = body();
  } catch (const std::exception& e) {
    MarkFailed(e.what());
  }
  if (ok && !failed_ && Step("COMMIT;")) return true;
  // A full disk or an I/O error may have rolled the transaction back already; a second
  // rollback would only log a misleading "cannot rollback".
  if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK;");
  return false;
}

}  // namespace zentaro::localserver
