/*
 * Raises the process's limit of open files and puts it back. `Enlarge` and `Restore` both go
 * through `ExtendHandleTable`, where a count of 0 means putting back, and turn any other outcome
 * than `Done` into an error.
 */
#include "base/handle_table.h"

#include <algorithm>

#include "runtime/error.h"
#include "runtime/keyed_file_manager.h"
#include "runtime/process.h"

namespace mo {

HandleTable::Status HandleTable::ExtendHandleTable(int handleCount) {
  if (handleCount == 0) {
    if (!savedLimit_) return Status::NothingSaved;
    return SetOpenFileLimit(*savedLimit_) ? Status::Done : Status::Refused;
  }
  if (handleCount < 20 || handleCount > 255) return Status::BadCount;
  const uint64_t limit = OpenFileLimit();
  // Only the first limit is kept, so enlarging twice still restores the original one.
  savedLimit_ = savedLimit_.value_or(limit);
  const uint64_t needed = static_cast<uint64_t>(handleCount) * KeyedFileManager::DescriptorsPerFile;
  return SetOpenFileLimit(std::max(limit, needed)) ? Status::Done : Status::Refused;
}

void HandleTable::Enlarge() {
  if (ExtendHandleTable(40) != Status::Done) {
    throw ProgramError(Error::ErrHandleTable, "The system does not allow enough open files.");
  }
}

void HandleTable::Restore() {
  if (ExtendHandleTable(0) != Status::Done) {
    throw ProgramError(Error::ErrHandleTable, "The limit of open files could not be put back.");
  }
}

}  // namespace mo
