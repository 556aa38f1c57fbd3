#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mo {

/// A call that waited for another's lock and failed, having done nothing, because whoever was
/// told of the wait gave it up.
class WaitGivenUp : public ProgramError {
 public:
  using ProgramError::ProgramError;
};

/// One SQLite connection. Data reaches it only as bound values. While another connection holds
/// the file's lock for writing, a write waits for it, for as long as the connection's patience,
/// and says so to whoever is to be told, who may give the wait up. A wait that runs out, and
/// every other failure, is thrown as a `ProgramError` that names the file and its cause; a wait
/// that was given up, as `WaitGivenUp`. Every call ends the wait that it began, however it ends.
///
/// `ReadOnly` leaves the directory as it was, and also reads a file on read-only media, unless a
/// log beside it may hold writes that cannot be read there.
class Database {
 public:
  enum class Mode { Existing, Create, ReadOnly };
  enum class Change { Made, NoSuchRow, Duplicate };
  using Values = std::span<const std::string_view>;
  /// Hears of the waits for another's lock. SQLite calls it in the middle of a call, through
  /// which nothing may be thrown: what it throws is dropped.
  class WaitListener {
   public:
    /// A call begins to wait for the lock on the file.
    virtual void WaitBegins(std::string_view file) = 0;
    /// Asked before each pause of the wait; false gives the wait up.
    virtual bool GoOnWaiting() = 0;
    /// The wait is over, however it ended.
    virtual void WaitEnded() = 0;

   protected:
    ~WaitListener() = default;
  };

  /// A statement that is compiled when it is first run.
  class Statement {
   public:
    Statement() = default;
    explicit Statement(std::string sql) : sql_(std::move(sql)) {}

   private:
    friend class Database;
    struct Finalize {
      void operator()(sqlite3_stmt* statement) const;
    };
    std::string sql_;
    std::unique_ptr<sqlite3_stmt, Finalize> compiled_;
  };

  /// The longest that a write waits for another's lock; a shorter patience is for tests.
  static constexpr std::chrono::milliseconds DefaultPatience = std::chrono::minutes(10);

  Database(const std::filesystem::path& path, Mode mode,
           std::chrono::milliseconds patience = DefaultPatience);
  // SQLite keeps its address, for the waits.
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// The listener must outlive the connection; without one, nobody is told.
  void NoticeWaits(WaitListener* listener) { listener_ = listener; }

  void Execute(const std::string& sql);
  /// Runs a statement that gives no rows, such as `COMMIT`, compiled once for many runs.
  void Execute(Statement& statement);
  /// Ends the open transaction, if there is one, without keeping anything of it.
  void RollBack() noexcept;
  /// How much memory the connection keeps pages in. Going lower frees the pages beyond the new
  /// size at once. A failure leaves the size as it was, which does no harm, so it is ignored.
  void LimitCache(int kibibytes) noexcept;
  /// Frees the pages that the cache keeps and no statement uses.
  void ReleaseMemory() noexcept;

  /// Is shown the first two columns of each row that a select of two or more reads, before the
  /// row is taken, and throws when they do not belong together. The texts last as long as the
  /// row. Every row of a walk passes one, so it is a plain call, with nothing made for it.
  class RowCheck {
   public:
    virtual void operator()(std::string_view first, std::string_view second) const = 0;

   protected:
    ~RowCheck() = default;
  };

  /// Puts the first column of the first row into `result`; false when there is no row.
  bool SelectOne(Statement& statement, Values values, std::string& result,
                 const RowCheck* check = nullptr);
  /// Puts the first column of up to `limit` rows into `results`, which it empties first. The
  /// statement's last parameter, behind `values`, is the limit. When a row fails its check,
  /// `results` is left empty.
  void SelectSome(Statement& statement, Values values, int64_t limit,
                  std::vector<std::string>& results, const RowCheck* check = nullptr);
  /// Changes when another connection has committed to the file, and only then.
  int64_t DataVersion();
  /// Changes whenever the file's content has changed, through this connection or another, as far
  /// as the statements run so far have seen: another's commit shows from the next statement on.
  /// It runs none itself, and so costs next to nothing. Nothing when it cannot be told.
  std::optional<uint32_t> ContentVersion() noexcept;
  Change Write(Statement& statement, Values values);

 private:
  struct Close {
    void operator()(sqlite3* connection) const;
  };

  struct Wait {
    std::chrono::steady_clock::time_point began;
    bool givenUp = false;
  };

  /// SQLite asks it whether to try again for the lock, `tries` times before in this wait.
  static int WaitForLock(void* database, int tries) noexcept;
  /// Gives the result of a call of SQLite's, after ending the wait that the call may have begun.
  /// When the call failed because its wait was given up, throws `WaitGivenUp`.
  int Waited(int code);
  /// Ends the wait that a call began, if it began one, and says whether it was given up.
  bool EndWait() noexcept;
  /// Tells the listener, if there is one, and drops what it throws.
  template <class Telling>
  void Tell(const Telling& telling) noexcept;

  sqlite3_stmt* Bind(Statement& statement, Values values);
  /// The row that the statement has come to, checked; its first column.
  static std::string_view Take(sqlite3_stmt* running, const RowCheck* check);
  [[noreturn]] void Fail(int code) const;

  std::filesystem::path path_;
  std::string name_;
  std::chrono::milliseconds patience_;
  WaitListener* listener_ = nullptr;
  std::optional<Wait> wait_;  // while a call waits
  std::unique_ptr<sqlite3, Close> connection_;
  Statement dataVersion_{"PRAGMA data_version"};
};

}  // namespace mo
