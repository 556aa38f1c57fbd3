#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The bench's own calls of SQLite, for the work that it does beside the programs. A failure is
// thrown as a `std::runtime_error` that names the file.

namespace mo::bench {

/// A row of a keyed file's table: the record, then key 0 and the alternate keys, as stored.
using Row = std::vector<std::string>;

/// One connection to a keyed file, at the durability of a shared file: every commit is synced.
class Connection {
 public:
  explicit Connection(const std::filesystem::path& file);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  void Execute(const char* sql);
  /// An open write transaction, which takes the file's lock at once, as a batch of writes does.
  void Begin() { Run(begin_, "BEGIN IMMEDIATE"); }
  void Commit() { Run(commit_, "COMMIT"); }

 private:
  friend class Query;
  [[noreturn]] void Fail() const;
  /// Runs a statement without rows, compiled at its first run.
  void Run(sqlite3_stmt*& statement, const char* sql);

  std::string name_;
  sqlite3* handle_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
};

/// A statement on a connection, compiled once. Its values are bound as blobs.
class Query {
 public:
  Query(Connection& connection, std::string_view sql);
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  ~Query();

  /// Starts the statement anew with these values; `Next` then steps through its rows.
  Query& Start(std::initializer_list<std::string_view> values = {});
  Query& Start(const Row& values);
  bool Next();
  /// A column of the row that `Next` came to, valid until the next step.
  std::string_view Column(int index) const;
  Row WholeRow() const;
  int ColumnCount() const;

  /// Runs a statement that gives no rows.
  void Run(const Row& values) {
    Start(values);
    Next();
  }

 private:
  void Bind(int index, std::string_view value);

  Connection& connection_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace mo::bench
