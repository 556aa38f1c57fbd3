#include "runtime/file_notes.h"

#include <array>

namespace mo {

std::optional<std::string> FileNotes::Read(std::string_view name) {
  Database::Statement table(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'notes'");
  std::string found;
  if (!database_.SelectOne(table, {}, found)) return std::nullopt;
  Database::Statement note("SELECT text FROM notes WHERE name = ?");
  if (!database_.SelectOne(note, Database::Values(&name, 1), found)) return std::nullopt;
  return found;
}

void FileNotes::Write(std::string_view name, std::string_view text) {
  // The table is made by the first note, so that the files stay as they were until then.
  database_.Execute("CREATE TABLE IF NOT EXISTS notes(name BLOB PRIMARY KEY, text BLOB NOT NULL)");
  Database::Statement replace("INSERT OR REPLACE INTO notes(name, text) VALUES (?, ?)");
  const std::array<std::string_view, 2> values{name, text};
  database_.Write(replace, values);
}

}  // namespace mo
