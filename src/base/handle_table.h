#pragma once

#include <cstdint>
#include <optional>

namespace mo {

/// The number of files that the program may keep open.
class HandleTable {
 public:
  enum class Status { Done = 0, Refused = 1, BadCount = 2, NothingSaved = 3 };

  /// With a count of 20 to 255, makes room for that many keyed files; the limit is never lowered
  /// for it. With 0, puts the earlier limit back.
  Status ExtendHandleTable(int handleCount);

  /// Makes room for 40 files, or throws `ErrHandleTable`.
  void Enlarge();
  /// Puts the earlier limit back, or throws `ErrHandleTable`.
  void Restore();

 private:
  std::optional<uint64_t> savedLimit_;
};

}  // namespace mo
