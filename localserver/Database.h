#pragma once
// The server's SQLite database: one connection, used under one lock, every change inside a
// transaction, so a server killed at any point restarts with its last committed state. The
// file is held exclusively while open: another process can't use it meanwhile.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace zentaro::localserver {

class Database;

// A prepared statement in use; reset and unbound when it goes out of scope.
class Query {
 public:
  Query(Database& db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& Bind(int index, std::string_view text);
  Query& Bind(int index, int64_t value);
  // True while there is a row to read.
  bool Next();
  // Runs a statement that returns no rows; false on failure (logged).
  bool Run();
  std::string Text(int column) const;
  int64_t Int(int column) const;
  bool IsNull(int column) const;

 private:
  Database& db_;
  sqlite3_stmt* statement_;
};

class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (or creates) the file in WAL mode and makes the tables. With `check`, a file whose
  // pages are not all sound fails too.
  bool Open(const std::filesystem::path& path, std::string& error, bool check = false);
  // Whether the last Open failed on the file itself (damaged, or no database at all) rather
  // than on its folder or the disk.
  bool OpenFoundDamage() const { return damaged_; }
  void Close();

  // Runs `body` under the lock in one transaction: committed when it returns true and no
  // statement failed, rolled back otherwise. False when it was not committed.
  bool Transaction(const std::function<bool()>& body);

  // Only inside Transaction. Statements are prepared once and kept.
  Query Prepare(const char* sql);
  bool Execute(const char* sql);

  void MarkFailed(std::string_view what);

 private:
  // Runs one statement of no rows through the kept statements; false (logged) on failure, which fails the transaction.
  bool Step(const char* sql);
  std::string QuickCheck();
  // Only for the schema's own table and column names.
  bool HasColumn(const char* table, const char* column);

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  // Looked up by the text as given, without making a string of it each call.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
  bool failed_ = false;
  bool damaged_ = false;
};

}  // namespace zentaro::localserver
