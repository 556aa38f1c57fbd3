#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/keyed_file.h"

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
  explicit FileNotes(KeyedFile& file) : database_(file.database_) {}

  /// The text last written under the name, if any.
  std::optional<std::string> Read(std::string_view name);
  /// Replaces the note of that name.
  void Write(std::string_view name, std::string_view text);

 private:
  Database& database_;
};

}  // namespace mo
