/*
 * Wraps SQLite's C handles in two owning classes. A `Connection` holds the database handle and its
 * two transaction statements, while a `Query` holds one compiled statement and borrows its
 * connection, which must outlive it. A query is started with its values, then stepped until `Next`
 * returns false, and its columns are read in between.
 */
#include "sqlite.h"

#include <sqlite3.h>

#include <stdexcept>

namespace mo::bench {

Connection::Connection(const std::filesystem::path& file) : name_(file.filename()) {
  constexpr int Flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &handle_, Flags, nullptr) != SQLITE_OK) Fail();
  // The file is in WAL mode from its making.
  Execute("PRAGMA synchronous = FULL");
}

Connection::~Connection() {
  sqlite3_finalize(begin_);
  sqlite3_finalize(commit_);
  sqlite3_close_v2(handle_);
}

void Connection::Execute(const char* sql) {
  if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

void Connection::Run(sqlite3_stmt*& statement, const char* sql) {
  if (statement == nullptr &&
      sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr) != SQLITE_OK) {
    Fail();
  }
  const int code = sqlite3_step(statement);
  // Reset before the check, so that a BEGIN that found the file locked can be run again.
  sqlite3_reset(statement);
  if (code != SQLITE_DONE) Fail();
}

void Connection::Fail() const {
  throw std::runtime_error(name_ + ": " + sqlite3_errmsg(handle_));
}

Query::Query(Connection& connection, std::string_view sql) : connection_(connection) {
  if (sqlite3_prepare_v2(connection.handle_, sql.data(), static_cast<int>(sql.size()), &statement_,
                         nullptr) != SQLITE_OK) {
    connection.Fail();
  }
}

Query::~Query() {
  sqlite3_finalize(statement_);
}

// SQLite refuses to bind while a statement is being stepped, hence the reset first. The values are
// not copied: their bytes must last until the stepping is over.
Query& Query::Start(std::initializer_list<std::string_view> values) {
  sqlite3_reset(statement_);
  int index = 0;
  for (const std::string_view value : values) Bind(++index, value);
  return *this;
}

Query& Query::Start(const Row& values) {
  sqlite3_reset(statement_);
  int index = 0;
  for (const std::string& value : values) Bind(++index, value);
  return *this;
}

bool Query::Next() {
  const int code = sqlite3_step(statement_);
  if (code != SQLITE_ROW && code != SQLITE_DONE) connection_.Fail();
  // Ended, the statement holds no read transaction, so that the next write commits at once.
  if (code == SQLITE_DONE) sqlite3_reset(statement_);
  return code == SQLITE_ROW;
}

std::string_view Query::Column(int index) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, index));
  // SQLite gives a null pointer for an empty blob as for NULL; both become an empty view.
  return {bytes == nullptr ? "" : bytes,
          static_cast<size_t>(sqlite3_column_bytes(statement_, index))};
}

Row Query::WholeRow() const {
  Row row;
  for (int i = 0; i < ColumnCount(); ++i) row.emplace_back(Column(i));
  return row;
}

int Query::ColumnCount() const {
  return sqlite3_column_count(statement_);
}

void Query::Bind(int index, std::string_view value) {
  // A null pointer would bind NULL, so an empty value gets a real address and stays a blob of
  // length zero.
  if (sqlite3_bind_blob(statement_, index, value.empty() ? "" : value.data(),
                        static_cast<int>(value.size()), SQLITE_STATIC) != SQLITE_OK) {
    connection_.Fail();
  }
}

}  // namespace mo::bench
