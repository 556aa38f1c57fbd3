#pragma once

#include <optional>
#include <string>

#include "base/context.h"

namespace mo {

/// The station's scratch file of the broadcast schedule. It never holds a record: the selection
/// step leaves it empty on disk, and the printing step deletes it.
class ScheduleOptionsFile {
 public:
  explicit ScheduleOptionsFile(Context& context) : context_(context) {}

  void Open();
  void Close() { fileNumber_.reset(); }
  /// Ignores every failure.
  void Remove() const;

 private:
  std::string Path() const;

  Context& context_;
  std::optional<FileNumber> fileNumber_;
};

}  // namespace mo
