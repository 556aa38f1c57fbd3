#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/data_file.h"

namespace mo {

/// What posting keeps of one order beside its records in Media Billing, in the commits that
/// change them: how many records the order's last billing commit left it, and the warnings 031
/// that its report has not yet printed.
///
/// They are needed only while the order is not yet marked as posted by the run that kept them:
/// its mark holds the same count. So the run removes the count after the mark, and the purge
/// removes what a run cut short left of an order just before the order itself. An order given the
/// number of one that was purged thus starts without any. Without Media Billing there are none,
/// and nothing is read or written.
class BillingNotes {
 public:
  /// The notes of the client's order `reference` (B123, P45) in `billing`, the open MBMASTER.
  BillingNotes(DataFile& billing, const Text<4>& client, std::string_view reference);

  /// The count last kept. None when none was kept, or when the note holds no sound count.
  std::optional<int64_t> Count();
  void KeepCount(int64_t count);
  void ForgetCount();

  /// The counts that the warnings kept give. An entry that is not a sound count is still a
  /// warning, of `otherwise`.
  std::vector<int64_t> Warnings(int64_t otherwise);
  void KeepWarnings(const std::vector<int64_t>& counts);
  void ForgetWarnings();

  /// Whether there is a note of the order among `names`, those of the file in their order.
  bool IsAmong(const std::vector<std::string>& names) const;
  /// Both notes.
  void Remove();

 private:
  /// Null when Media Billing is not installed.
  FileNotes* Notes();
  std::string Read(const std::string& name);

  DataFile* billing_;
  std::string count_;
  std::string warnings_;  // separated by blanks
};

}  // namespace mo
