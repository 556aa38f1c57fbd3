// Preloaded into a program, this library writes down every statement that SQLite runs for it.

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "recording.h"

namespace mo::bench {
namespace {

// SQLite hands an extension nothing of ours, so the one stream has to be found this way.
std::ofstream& Recording() {
  static std::ofstream file(std::getenv(RecordingVariable), std::ios::binary | std::ios::app);
  return file;
}

void Write(const sqlite3* connection, Action action, const std::vector<std::string>& texts) {
  const auto put = [](const auto& value) {
    Recording().write(reinterpret_cast<const char*>(&value), sizeof value);
  };
  put(EntryHead{reinterpret_cast<uintptr_t>(connection), action,
                static_cast<uint32_t>(texts.size())});
  for (const std::string& text : texts) {
    put(static_cast<uint32_t>(text.size()));
    Recording() << text;
  }
  // A program closes its files before it chains, and then nothing may be left in the buffer.
  if (action == Action::Close) Recording().flush();
  if (!Recording()) std::abort();
}

/// SQLite shows bound values only within the statement's text, each as x'6162'.
std::vector<std::string> SqlAndValues(sqlite3_stmt* statement) {
  std::vector<std::string> texts{sqlite3_sql(statement)};
  const std::unique_ptr<char, void (*)(void*)> expanded(sqlite3_expanded_sql(statement),
                                                        sqlite3_free);
  const std::string_view sql = expanded.get();
  for (size_t at = sql.find("x'"); at != std::string_view::npos; at = sql.find("x'", at)) {
    std::string& value = texts.emplace_back();
    for (at += 2; sql[at] != '\''; at += 2) {
      unsigned char byte = 0;
      std::from_chars(&sql[at], &sql[at + 2], byte, 16);
      value += static_cast<char>(byte);
    }
  }
  return texts;
}

int Trace(unsigned event, void* connection, void* subject, void* /*detail*/) {
  const auto* traced = static_cast<sqlite3*>(connection);
  if (event == SQLITE_TRACE_CLOSE) {
    Write(traced, Action::Close, {});
  } else {
    Write(traced, Action::Run, SqlAndValues(static_cast<sqlite3_stmt*>(subject)));
  }
  return 0;
}

int OnOpen(sqlite3* connection, char** /*error*/, const sqlite3_api_routines* /*routines*/) {
  const std::filesystem::path path = sqlite3_db_filename(connection, "main");
  Write(connection, Action::Open, {path.filename()});
  return sqlite3_trace_v2(connection, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, Trace, connection);
}

[[gnu::constructor]] void Install() {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(OnOpen));
}

}  // namespace
}  // namespace mo::bench

// A recorded run is never timed, so it need not wait for the disk.

extern "C" int fsync(int /*file*/) {
  return 0;
}

extern "C" int fdatasync(int /*file*/) {
  return 0;
}
