/*
 * Keeps named texts in an SQLite table that the first `Write` creates; reading, listing and
 * removing first ask `HasTable`, because a query on a missing table is an SQL error.
 */
#include "runtime/file_notes.h"

#include <array>
#include <limits>

namespace mo {

std::optional<std::string> FileNotes::Read(std::string_view name) {
  std::string found;
  if (!HasTable()) return std::nullopt;
  if (!database_.SelectOne(read_, Database::Values(&name, 1), found)) return std::nullopt;
  return found;
}

void FileNotes::Write(std::string_view name, std::string_view text) {
  if (!tableSeen_) database_.Write(makeTable_, {});
  tableSeen_ = true;
  const std::array<std::string_view, 2> values{name, text};
  database_.Write(replace_, values);
}

void FileNotes::Remove(std::string_view name) {
  if (!HasTable()) return;
  database_.Write(remove_, Database::Values(&name, 1));
}

std::vector<std::string> FileNotes::Names() {
  std::vector<std::string> names;
  if (HasTable()) {
    // The statement ends in `LIMIT ?`, so the largest value asks for every name.
    database_.SelectSome(names_, {}, std::numeric_limits<int64_t>::max(), names);
  }
  return names;
}

bool FileNotes::HasTable() {
  std::string name;
  // Only a found table is remembered; while it is absent, each call looks again.
  tableSeen_ = tableSeen_ || database_.SelectOne(hasTable_, {}, name);
  return tableSeen_;
}

}  // namespace mo
