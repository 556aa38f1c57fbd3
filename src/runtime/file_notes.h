#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/database.h"

namespace mo {

/// Short texts that a program keeps in a keyed file beside its records, each under a name of its
/// own, so that what it knows about its own writes is committed with them.
///
/// - No record operation, no walk and no `Load` sees a note, and a dump of the records shows none.
/// - A note is written as a record is: within the file's `WriteBatch`, and then kept or lost with
///   it; outside one, on disk before `Write` returns.
/// - A file in which no note was ever written has none.
class FileNotes {
 public:
  explicit FileNotes(Database& database) : database_(database) {}

  /// The text last written under the name, if any.
  std::optional<std::string> Read(std::string_view name);
  /// Replaces the note of that name.
  void Write(std::string_view name, std::string_view text);
  /// Removes the note of that name, if there is one, as `Write` writes one.
  void Remove(std::string_view name);
  /// The names of all notes, in their order.
  std::vector<std::string> Names();

  /// For when the file's open transaction has been undone, which may have taken the table of the
  /// notes with it.
  void TransactionUndone() { tableSeen_ = false; }

 private:
  bool HasTable();

  Database& database_;
  // The table is made by the first note, so that the files stay as they were until then. Nothing
  // drops it, so once it has been seen it is looked for no more, unless the transaction that made
  // it is undone.
  bool tableSeen_ = false;
  Database::Statement hasTable_{
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'notes'"};
  Database::Statement makeTable_{
      "CREATE TABLE IF NOT EXISTS notes(name BLOB PRIMARY KEY, text BLOB NOT NULL)"};
  Database::Statement read_{"SELECT text FROM notes WHERE name = ?"};
  Database::Statement replace_{"INSERT OR REPLACE INTO notes(name, text) VALUES (?, ?)"};
  Database::Statement remove_{"DELETE FROM notes WHERE name = ?"};
  Database::Statement names_{"SELECT name FROM notes ORDER BY name LIMIT ?"};
};

}  // namespace mo
