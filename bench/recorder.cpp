// Preloaded into a program, this library writes down every statement that SQLite runs for it.

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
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

/// SQLite shows bound values only within the statement's text: bytes as x'6162', a whole number
/// as itself. That text is the statement's own but where a parameter stands.
std::vector<std::string> SqlAndValues(sqlite3_stmt* statement) {
  const std::string_view sql = sqlite3_sql(statement);
  const std::unique_ptr<char, void (*)(void*)> expanded(sqlite3_expanded_sql(statement),
                                                        sqlite3_free);
  const std::string_view shown = expanded.get();
  std::vector<std::string> texts{std::string(sql), ""};
  std::string kinds;
  for (size_t in = 0, at = 0; in < sql.size(); ++in, ++at) {
    if (sql[in] != '?') continue;
    while (in + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[in + 1]))) ++in;
    std::string& value = texts.emplace_back();
    if (shown.substr(at).starts_with("x'")) {
      kinds += 'b';
      for (at += 2; shown[at] != '\''; at += 2) {
        unsigned char byte = 0;
        std::from_chars(&shown[at], &shown[at + 2], byte, 16);
        value += static_cast<char>(byte);
      }
    } else {
      kinds += 'i';
      const size_t end = shown.find_first_not_of("-0123456789", at);
      if (end == at) std::abort();  // no value that the keyed files bind
      value = shown.substr(at, end - at);
      at = end - 1;
    }
  }
  texts[1] = kinds;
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
