/*
 * Plays the SQLite calls of a recording again and measures how long they take. `CallList` first
 * parses the whole file into a flat list of calls with their connections, statements and values
 * looked up, and `Play` then walks that list under one clock. SQL texts and blob values are views
 * into the one buffer that holds the file, so it must stay unchanged until the last call is done.
 * Statements are compiled at their first run, within the timed part.
 */
#include "replay.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "recording.h"

namespace mo::bench {
namespace {

struct Statement {
  std::string_view sql;
  sqlite3_stmt* compiled = nullptr;
};

struct Connection {
  std::string path;
  sqlite3* handle = nullptr;
  // Kept per connection, because a compiled statement belongs to the handle that prepared it.
  std::map<std::string_view, Statement> statements;
};

/// A bound value: bytes, or a whole number.
struct Value {
  std::string_view bytes;
  std::optional<int64_t> number;
};

struct Call {
  Action action = Action::Open;
  Connection* connection = nullptr;
  Statement* statement = nullptr;
  // An index and not a pointer, since the vector of values may move while it grows.
  size_t firstValue = 0;
  size_t valueCount = 0;
};

void Check(const Connection& connection, bool succeeded) {
  if (succeeded) return;
  throw std::runtime_error(connection.path + ": " + sqlite3_errmsg(connection.handle));
}

void Open(Connection& connection) {
  constexpr int Flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  Check(connection,
        sqlite3_open_v2(connection.path.c_str(), &connection.handle, Flags, nullptr) == SQLITE_OK);
}

void Run(Connection& connection, Statement& statement, std::span<const Value> values) {
  sqlite3_stmt*& compiled = statement.compiled;
  if (compiled == nullptr) {
    Check(connection, sqlite3_prepare_v2(connection.handle, statement.sql.data(),
                                         static_cast<int>(statement.sql.size()), &compiled,
                                         nullptr) == SQLITE_OK);
  }
  int index = 0;
  for (const auto& [bytes, number] : values) {
    if (number) {
      sqlite3_bind_int64(compiled, ++index, *number);
      continue;
    }
    // SQLite does not copy these bytes; the recording outlives the run. An empty value still
    // points into the buffer, so it is bound as a blob of length zero and not as NULL.
    sqlite3_bind_blob(compiled, ++index, bytes.data(), static_cast<int>(bytes.size()),
                      SQLITE_STATIC);
  }
  // A walk that reads ahead takes all the rows of its statement; any other read takes one.
  int code = sqlite3_step(compiled);
  for (; code == SQLITE_ROW; code = sqlite3_step(compiled)) sqlite3_column_blob(compiled, 0);
  // A write that breaks a constraint, such as a duplicate key, does not stop the replay.
  Check(connection, code == SQLITE_DONE || code == SQLITE_CONSTRAINT);
  sqlite3_reset(compiled);
}

void Close(Connection& connection) {
  // `sqlite3_close` refuses a connection that still has statements, so they go first. One that
  // never ran is null, which finalizing ignores.
  for (const auto& [sql, statement] : connection.statements) sqlite3_finalize(statement.compiled);
  Check(connection, sqlite3_close(connection.handle) == SQLITE_OK);
}

/// A recording in memory, with every look-up done that is not SQLite's own.
class CallList {
 public:
  CallList(const std::filesystem::path& recording, const std::filesystem::path& data)
      : bytes_(file_size(recording), '\0'), unread_(bytes_) {
    std::ifstream(recording, std::ios::binary).read(bytes_.data(), std::ssize(bytes_));
    std::map<uint64_t, Connection*> open;
    while (!unread_.empty()) {
      const auto head = Take<EntryHead>();
      if (head.action == Action::Open) {
        // The recorded number is an address, which may come back after a close. Each opening
        // therefore makes a new connection and takes the number over.
        open[head.connection] = &connections_.emplace_back(Connection{data / TakeText()});
      }
      Call& call = calls_.emplace_back(Call{head.action, open.at(head.connection)});
      // The SQL and the letters come before the values: a count of 5 means 3 values.
      if (head.action == Action::Run) TakeStatement(call, head.textCount - 2);
    }
  }

  BareRun Play() {
    const auto start = std::chrono::steady_clock::now();
    for (const Call& call : calls_) {
      if (call.action == Action::Open) {
        Open(*call.connection);
      } else if (call.action == Action::Run) {
        Run(*call.connection, *call.statement,
            std::span(values_).subspan(call.firstValue, call.valueCount));
      } else {
        Close(*call.connection);
      }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), reads_, writes_};
  }

 private:
  void TakeStatement(Call& call, size_t valueCount) {
    const std::string_view sql = TakeText();
    const std::string_view kinds = TakeText();
    // A text seen before on this connection yields its existing entry, and map entries stay in
    // place, so the pointer holds.
    call.statement = &call.connection->statements.try_emplace(sql, Statement{sql}).first->second;
    call.firstValue = values_.size();
    call.valueCount = valueCount;
    for (size_t i = 0; i < valueCount; ++i) {
      Value& value = values_.emplace_back(Value{TakeText()});
      if (kinds.at(i) == 'i') {
        int64_t number = 0;
        std::from_chars(value.bytes.begin(), value.bytes.end(), number);
        value.number = number;
      }
    }
    // Statements without values that are no SELECT, such as BEGIN or COMMIT, count as neither.
    if (sql.starts_with("SELECT")) {
      ++reads_;
    } else if (valueCount > 0) {
      ++writes_;
    }
  }

  std::string_view TakeBytes(size_t count) {
    if (count > unread_.size()) throw std::runtime_error("The recording is cut short.");
    const std::string_view taken = unread_.substr(0, count);
    unread_.remove_prefix(count);
    return taken;
  }

  template <class Value>
  Value Take() {
    Value value{};
    // Copied out, because texts of any length leave the next number at an unaligned address.
    std::memcpy(&value, TakeBytes(sizeof value).data(), sizeof value);
    return value;
  }

  std::string_view TakeText() { return TakeBytes(Take<uint32_t>()); }

  std::string bytes_;
  std::string_view unread_;
  // A deque leaves its elements in place as it grows at the end; the calls point to them.
  std::deque<Connection> connections_;
  std::vector<Call> calls_;
  std::vector<Value> values_;
  int64_t reads_ = 0;
  int64_t writes_ = 0;
};

}  // namespace

BareRun Replay(const std::filesystem::path& recording, const std::filesystem::path& data) {
  return CallList(recording, data).Play();
}

}  // namespace mo::bench
