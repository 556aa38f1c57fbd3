#include "runtime/file_notes.h"

#include <array>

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

bool FileNotes::HasTable() {
  std::string name;
  tableSeen_ = tableSeen_ || database_.SelectOne(hasTable_, {}, name);
  return tableSeen_;
}

}  // namespace mo
