#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <variant>

#include "base/context.h"
#include "posting/records.h"

namespace mo {

using StagedRecord = std::variant<PayableOrderRecord, MediaBillingRecord>;

/// The records of a contract to which later buy lines may still add, in the order in which they
/// were first staged. The first few are in memory and the rest in a file of the station's own,
/// which lasts as long as the list. A failure of that file is thrown as a `ProgramError`.
class PostingStagingList {
 public:
  static constexpr size_t MemorySlots = 20;

  template <class Record>
  struct Found {
    size_t place = 0;  // `Count()` when there is no record
    std::optional<Record> record;
  };

  explicit PostingStagingList(Context& context);
  ~PostingStagingList();

  size_t Count() const { return count_; }
  StagedRecord At(size_t place);
  /// Replaces the record in that place; in place `Count()` it appends.
  void Store(size_t place, const StagedRecord& record);
  void Clear() { count_ = 0; }

  /// The first record of this kind whose `field` holds the reference.
  template <class Record>
  Found<Record> Find(Text<18> Record::*field, std::string_view reference) {
    for (size_t place = 0; place < count_; ++place) {
      const StagedRecord staged = At(place);
      const auto* record = std::get_if<Record>(&staged);
      if (record != nullptr && record->*field == reference) return {place, *record};
    }
    return {count_};
  }

 private:
  void CheckFile(std::string_view doing) const;

  FileNumber fileNumber_;
  std::filesystem::path path_;
  std::fstream file_;
  std::array<StagedRecord, MemorySlots> slots_;
  size_t count_ = 0;
};

}  // namespace mo
