/*
 * Keeps two short texts for an order among the notes of the billing file, one with a record count
 * and one with a list of warnings. The names are built once from client and reference, and the
 * methods reach the file's notes through `Notes`. Where that gives null, reads find nothing and
 * changes do nothing. Text that is not a sound count is tolerated on reading.
 */
#include "posting/billing_notes.h"

#include <algorithm>

#include "base/number_text.h"

namespace mo {
namespace {

/// Digits alone, and no more of them than a count of an order's records can need.
bool IsCount(std::string_view text) {
  // Nine digits stay far below the limit of `int64_t`, so the conversion that follows cannot
  // overflow.
  return IsDigits(text) && text.size() <= 9;
}

}  // namespace

BillingNotes::BillingNotes(DataFile& billing, const Text<4>& client, std::string_view reference)
    : billing_(&billing),
      count_(Concat("billing count ", client, reference)),
      warnings_(Concat("billing warnings ", client, reference)) {}

std::optional<int64_t> BillingNotes::Count() {
  const std::string note = Read(count_);
  return IsCount(note) ? std::optional(WholeNumber(note)) : std::nullopt;
}

void BillingNotes::KeepCount(int64_t count) {
  if (FileNotes* notes = Notes()) notes->Write(count_, std::to_string(count));
}

void BillingNotes::ForgetCount() {
  if (FileNotes* notes = Notes()) notes->Remove(count_);
}

std::vector<int64_t> BillingNotes::Warnings(int64_t otherwise) {
  const std::string note = Read(warnings_);
  std::vector<int64_t> counts;
  // With `otherwise` 5, the note "12 x 7" gives 12, 5 and 7. Blanks are trimmed before each entry,
  // so several in a row make no empty entry.
  for (std::string_view rest = note; !(rest = TrimLeft(rest)).empty();) {
    const std::string_view count = rest.substr(0, rest.find(' '));
    counts.push_back(IsCount(count) ? WholeNumber(count) : otherwise);
    rest.remove_prefix(count.size());
  }
  return counts;
}

void BillingNotes::KeepWarnings(const std::vector<int64_t>& counts) {
  std::string text;
  // An empty list is written as an empty note, which reads back as no warnings.
  for (const int64_t count : counts) text += Concat(text.empty() ? "" : " ", std::to_string(count));
  if (FileNotes* notes = Notes()) notes->Write(warnings_, text);
}

void BillingNotes::ForgetWarnings() {
  if (FileNotes* notes = Notes()) notes->Remove(warnings_);
}

bool BillingNotes::IsAmong(const std::vector<std::string>& names) const {
  // The binary search needs `names` in ascending order; in an unsorted list a note could be
  // missed.
  return std::ranges::binary_search(names, count_) || std::ranges::binary_search(names, warnings_);
}

void BillingNotes::Remove() {
  if (FileNotes* notes = Notes()) {
    notes->Remove(count_);
    notes->Remove(warnings_);
  }
}

// The handle is asked for at each call and not kept, so the answer follows the present state of
// the file.
FileNotes* BillingNotes::Notes() {
  KeyedFile* file = billing_->Handle();
  return file ? &file->Notes() : nullptr;
}

/// No note reads as an empty one, which holds neither a count nor a warning.
std::string BillingNotes::Read(const std::string& name) {
  FileNotes* notes = Notes();
  return notes ? notes->Read(name).value_or("") : "";
}

}  // namespace mo
