#include "runtime/database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>
#include <utility>

#include "runtime/error.h"
#include "runtime/text.h"

namespace mo {
namespace {

/// Resetting a statement ends the transaction that the statement began itself, so none outlives
/// a call but a batch's, which `BEGIN` began and only `COMMIT` or `ROLLBACK` ends.
struct Reset {
  void operator()(sqlite3_stmt* statement) const { sqlite3_reset(statement); }
};
using Running = std::unique_ptr<sqlite3_stmt, Reset>;

/// What SQLite is given to open a file.
struct Opening {
  std::string location;  // a path, or a URI with `SQLITE_OPEN_URI`
  int flags = 0;
};

/// 0 when the directory can be written, and otherwise why not.
int WriteDenial(const std::filesystem::path& directory) {
  return access(directory.c_str(), W_OK) == 0 ? 0 : errno;
}

/// A file URI of the path. In its path, only these three characters would mean something else.
std::string UriOf(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    uri += c == '%' ? "%25" : c == '?' ? "%3F" : c == '#' ? "%23" : std::string(1, c);
  }
  return uri;
}

/// Where the directory can be written, a reader shares the file with the stations as a writer
/// does, which leaves nothing behind. Elsewhere, as on read-only media, a log is read through the
/// index that SQLite keeps beside it; with no log, or an empty one, the file alone holds every
/// record and is read as it lies. A log without its index may hold records that the file lacks:
/// reading the file alone would lose them, so that is refused.
Opening OpeningOf(const std::filesystem::path& path, Database::Mode mode) {
  constexpr int Writing = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  constexpr int Reading = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
  if (mode == Database::Mode::Create) return {path, Writing | SQLITE_OPEN_CREATE};
  if (mode == Database::Mode::Existing || WriteDenial(path.parent_path()) == 0) {
    return {path, Writing};
  }
  const std::string name = path.filename(), log = name + "-wal";
  std::error_code noLog, noIndex;
  const auto logSize = std::filesystem::file_size(path.parent_path() / log, noLog);
  if (!noLog && std::filesystem::exists(path.parent_path() / (name + "-shm"), noIndex)) {
    return {path, Reading};
  }
  if (noLog || logSize == 0) return {UriOf(path) + "?immutable=1", Reading | SQLITE_OPEN_URI};
  throw ProgramError(Error::AccessDenied,
                     Concat("The file ", name, " cannot be read where it lies: ", log,
                            " may hold writes that are not in it yet. Copy the directory to a "
                            "disk that can be written, and try again there."));
}

/// "10 minutes", or a wait that is no whole number of minutes in milliseconds.
std::string WordsOf(std::chrono::milliseconds wait) {
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(wait);
  if (minutes != wait) return std::to_string(wait.count()) + " milliseconds";
  return std::to_string(minutes.count()) + (minutes.count() == 1 ? " minute" : " minutes");
}

/// Having failed to make the log's index beside the file, SQLite tells of the last thing that it
/// tried: opening one that is not there. The real cause is why the directory cannot be written.
int CauseOfCantOpen(const std::filesystem::path& path, int systemCode) {
  std::error_code unknown;
  if (systemCode != ENOENT || !std::filesystem::exists(path, unknown)) return systemCode;
  const int denial = WriteDenial(path.parent_path());
  return denial == 0 ? systemCode : denial;
}

/// SQLite counts the memory that it takes, for limits that no file here sets, under a lock that
/// each of its allocations takes and gives back: a few percent of a run over many records. The
/// counting can be turned off only before the first connection opens, once for the process.
void StopCountingMemory() {
  [[maybe_unused]] static const bool stopped =
      sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
}

}  // namespace

void Database::Statement::Finalize::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void Database::Close::operator()(sqlite3* connection) const {
  sqlite3_close_v2(connection);
}

Database::Database(const std::filesystem::path& path, Mode mode, std::chrono::milliseconds patience)
    : path_(std::filesystem::absolute(path)), name_(path.filename()), patience_(patience) {
  const Opening opening = OpeningOf(path_, mode);
  StopCountingMemory();
  sqlite3* connection = nullptr;
  const int code = sqlite3_open_v2(opening.location.c_str(), &connection, opening.flags, nullptr);
  connection_.reset(connection);
  if (code != SQLITE_OK) Fail(code);
  sqlite3_busy_handler(connection, &Database::WaitForLock, this);
}

int Database::WaitForLock(void* database, int tries) noexcept {
  // As SQLite's own wait does it: short pauses first, for a lock that is about to go.
  using namespace std::chrono_literals;
  constexpr std::array Pauses{1ms, 2ms, 5ms, 10ms, 25ms, 50ms, 100ms};
  auto& self = *static_cast<Database*>(database);
  const auto now = std::chrono::steady_clock::now();
  if (!self.wait_) {
    self.wait_ = Wait{now};
    self.Tell([&self](WaitListener& listener) { listener.WaitBegins(self.name_); });
  }
  const auto left = self.wait_->began + self.patience_ - now;
  if (left <= left.zero()) return 0;
  bool goOn = true;
  self.Tell([&goOn](WaitListener& listener) { goOn = listener.GoOnWaiting(); });
  if (!goOn) {
    self.wait_->givenUp = true;
    return 0;
  }
  const auto pause = Pauses[std::min<size_t>(static_cast<size_t>(tries), Pauses.size() - 1)];
  std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, left));
  return 1;
}

int Database::Waited(int code) {
  if (EndWait() && code == SQLITE_BUSY) {
    throw WaitGivenUp(Error::AccessDenied,
                      Concat("This station has stopped waiting for the file ", name_,
                             ", which another station was writing to."));
  }
  return code;
}

bool Database::EndWait() noexcept {
  if (!wait_) return false;
  const bool givenUp = std::exchange(wait_, std::nullopt)->givenUp;
  Tell([](WaitListener& listener) { listener.WaitEnded(); });
  return givenUp;
}

/// SQLite is in the middle of a call, which nothing may leave by an exception.
template <class Telling>
void Database::Tell(const Telling& telling) noexcept {
  try {
    if (listener_) telling(*listener_);
  } catch (...) {  // NOLINT(bugprone-empty-catch): the wait goes on untold, or as it was
  }
}

void Database::Execute(const std::string& sql) {
  const int code = Waited(sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr));
  if (code != SQLITE_OK) Fail(code);
}

void Database::Execute(Statement& statement) {
  const Running running(Bind(statement, {}));
  const int code = Waited(sqlite3_step(running.get()));
  if (code != SQLITE_DONE) Fail(code);
}

void Database::RollBack() noexcept {
  sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  EndWait();
}

void Database::LimitCache(int kibibytes) noexcept {
  const std::string pragma = Concat("PRAGMA cache_size = -", std::to_string(kibibytes));
  sqlite3_exec(connection_.get(), pragma.c_str(), nullptr, nullptr, nullptr);
  EndWait();
}

void Database::ReleaseMemory() noexcept {
  sqlite3_db_release_memory(connection_.get());
}

bool Database::SelectOne(Statement& statement, Values values, std::string& result,
                         const RowCheck* check) {
  const Running running(Bind(statement, values));
  const int code = Waited(sqlite3_step(running.get()));
  if (code == SQLITE_DONE) return false;
  if (code != SQLITE_ROW) Fail(code);
  result = Take(running.get(), check);
  return true;
}

void Database::SelectSome(Statement& statement, Values values, int64_t limit,
                          std::vector<std::string>& results, const RowCheck* check) {
  // The texts of the rows before are written over, so that a walk allocates no more once it has
  // read ahead as far as it will.
  size_t count = 0;
  const Running running(Bind(statement, values));
  const int bound = sqlite3_bind_int64(running.get(), static_cast<int>(values.size()) + 1, limit);
  if (bound != SQLITE_OK) Fail(bound);
  try {
    for (int code = Waited(sqlite3_step(running.get())); code != SQLITE_DONE;
         code = Waited(sqlite3_step(running.get()))) {
      if (code != SQLITE_ROW) Fail(code);
      const std::string_view row = Take(running.get(), check);
      if (count == results.size()) results.emplace_back();
      results[count++].assign(row);
    }
  } catch (...) {
    results.clear();
    throw;
  }
  results.resize(count);
}

std::string_view Database::Take(sqlite3_stmt* running, const RowCheck* check) {
  const auto column = [running](int index) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(running, index));
    return std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(running, index)));
  };
  const std::string_view first = column(0);
  if (check) (*check)(first, column(1));
  return first;
}

int64_t Database::DataVersion() {
  const Running running(Bind(dataVersion_, {}));
  const int code = Waited(sqlite3_step(running.get()));
  if (code != SQLITE_ROW) Fail(code);
  return sqlite3_column_int64(running.get(), 0);
}

std::optional<uint32_t> Database::ContentVersion() noexcept {
  unsigned int version = 0;
  // No name is the main database, without the search for one.
  const int code =
      sqlite3_file_control(connection_.get(), nullptr, SQLITE_FCNTL_DATA_VERSION, &version);
  if (code != SQLITE_OK) return std::nullopt;
  return version;
}

Database::Change Database::Write(Statement& statement, Values values) {
  const Running running(Bind(statement, values));
  const int code = Waited(sqlite3_step(running.get()));
  if (code == SQLITE_CONSTRAINT) return Change::Duplicate;
  if (code != SQLITE_DONE) Fail(code);
  return sqlite3_changes(connection_.get()) > 0 ? Change::Made : Change::NoSuchRow;
}

sqlite3_stmt* Database::Bind(Statement& statement, Values values) {
  if (!statement.compiled_) {
    sqlite3_stmt* compiled = nullptr;
    const int code = Waited(
        sqlite3_prepare_v2(connection_.get(), statement.sql_.c_str(), -1, &compiled, nullptr));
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
  const int systemCode = sqlite3_system_errno(connection_.get());
  // Making the log's index on a full disk is an I/O error to SQLite, but the disk is full.
  const bool full = code == SQLITE_IOERR && SystemErrorNumber(systemCode) == Error::DiskFull;
  switch (full ? SQLITE_FULL : code) {
    case SQLITE_CANTOPEN:
      throw SystemError(CauseOfCantOpen(path_, systemCode), "Cannot open the file " + name_);
    case SQLITE_FULL:
      throw ProgramError(Error::DiskFull, "The disk is full: cannot write " + name_ + ".");
    case SQLITE_BUSY:  // after waiting the whole patience
      throw ProgramError(Error::AccessDenied,
                         Concat("Another station has kept the file ", name_, " busy for ",
                                WordsOf(patience_), ", and this one has stopped waiting for it."));
    case SQLITE_READONLY:
    case SQLITE_PERM:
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
