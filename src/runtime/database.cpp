#include "runtime/database.h"

#include <sqlite3.h>

#include "runtime/error.h"
#include "runtime/text.h"

namespace mo {
namespace {

constexpr int BusyPatienceMilliseconds = 10 * 60 * 1000;

/// Resetting a statement ends its transaction, so none outlives a call.
struct Reset {
  void operator()(sqlite3_stmt* statement) const { sqlite3_reset(statement); }
};
using Running = std::unique_ptr<sqlite3_stmt, Reset>;

}  // namespace

void Database::Statement::Finalize::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void Database::Close::operator()(sqlite3* connection) const {
  sqlite3_close_v2(connection);
}

Database::Database(const std::filesystem::path& path, Mode mode) : name_(path.filename()) {
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* connection = nullptr;
  const int code =
      sqlite3_open_v2(std::filesystem::absolute(path).c_str(), &connection, flags, nullptr);
  connection_.reset(connection);
  if (code != SQLITE_OK) Fail(code);
  sqlite3_busy_timeout(connection, BusyPatienceMilliseconds);
}

void Database::Execute(const std::string& sql) {
  const int code = sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Fail(code);
}

void Database::RollBack() noexcept {
  sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Database::SelectOne(Statement& statement, Values values, std::string& result) {
  const Running running(Bind(statement, values));
  const int code = sqlite3_step(running.get());
  if (code == SQLITE_DONE) return false;
  if (code != SQLITE_ROW) Fail(code);
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(running.get(), 0));
  result = std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(running.get(), 0)));
  return true;
}

Database::Change Database::Write(Statement& statement, Values values) {
  const Running running(Bind(statement, values));
  const int code = sqlite3_step(running.get());
  if (code == SQLITE_CONSTRAINT) return Change::Duplicate;
  if (code != SQLITE_DONE) Fail(code);
  return sqlite3_changes(connection_.get()) > 0 ? Change::Made : Change::NoSuchRow;
}

sqlite3_stmt* Database::Bind(Statement& statement, Values values) {
  if (!statement.compiled_) {
    sqlite3_stmt* compiled = nullptr;
    const int code =
        sqlite3_prepare_v2(connection_.get(), statement.sql_.c_str(), -1, &compiled, nullptr);
    if (code != SQLITE_OK) Fail(code);
    statement.compiled_.reset(compiled);
  }
  int index = 0;
  for (const std::string_view value : values) {
    // A null pointer would bind NULL, where the empty text is meant.
    const int code =
        sqlite3_bind_blob(statement.compiled_.get(), ++index, value.empty() ? "" : value.data(),
                          static_cast<int>(value.size()), SQLITE_STATIC);
    if (code != SQLITE_OK) Fail(code);
  }
  return statement.compiled_.get();
}

void Database::Fail(int code) const {
  const std::string cause = Concat(" (", sqlite3_errmsg(connection_.get()), ").");
  switch (code) {
    case SQLITE_CANTOPEN:
      throw SystemError(sqlite3_system_errno(connection_.get()), "Cannot open the file " + name_);
    case SQLITE_FULL:
      throw ProgramError(Error::DiskFull, "The disk is full: cannot write " + name_ + ".");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_BUSY:
      throw ProgramError(Error::AccessDenied, "The file " + name_ + " cannot be used" + cause);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:  // the table of records is not there
      throw ProgramError(Error::FileDamaged, "The file " + name_ + " is damaged" + cause);
    default:
      throw ProgramError(Error::DeviceFailure, "Cannot read or write the file " + name_ + cause);
  }
}

}  // namespace mo
