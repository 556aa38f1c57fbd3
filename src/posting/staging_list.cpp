/*
 * Keeps staged records by place number: the first `MemorySlots` in an array, the others as
 * fixed-size entries in a file, so a record is read or replaced by its place alone. `Store` and
 * `At` choose between the two in the same way, and `CheckFile` turns a failed stream into an
 * exception after each file operation.
 */
#include "posting/staging_list.h"

#include <algorithm>
#include <cerrno>

namespace mo {
namespace {

struct FileEntry {
  Text<1> Kind;  // "A" accounts payable, "M" Media Billing
  Text<std::max(sizeof(PayableOrderRecord), sizeof(MediaBillingRecord))> Image;
};

// Needs a place of at least `MemorySlots`, as the subtraction is unsigned. Place 20 is at offset
// 0, place 22 at 2 * 477 = 954.
std::streamoff OffsetOf(size_t place) {
  return static_cast<std::streamoff>((place - PostingStagingList::MemorySlots) * sizeof(FileEntry));
}

}  // namespace

PostingStagingList::PostingStagingList(Context& context)
    : fileNumber_(context.common),
      path_(Concat(context.common.CommonDataDir, "VMEM.", context.parameters.StationCode)),
      file_(path_, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary) {
  CheckFile("Cannot create ");
}

PostingStagingList::~PostingStagingList() {
  std::error_code ignored;  // the next run replaces a file that is left behind
  remove(path_, ignored);
}

StagedRecord PostingStagingList::At(size_t place) {
  if (place < MemorySlots) return slots_[place];
  FileEntry entry;
  file_.seekg(OffsetOf(place)).read(CharactersOf(entry).data(), sizeof entry);
  CheckFile("Cannot read ");
  if (entry.Kind == "A") return FromImage<PayableOrderRecord>(entry.Image);
  return FromImage<MediaBillingRecord>(entry.Image);
}

void PostingStagingList::Store(size_t place, const StagedRecord& record) {
  if (place < MemorySlots) {
    slots_[place] = record;
  } else {
    FileEntry entry;
    entry.Kind = std::holds_alternative<PayableOrderRecord>(record) ? "A" : "M";
    entry.Image = std::visit([](const auto& staged) { return ImageOf(staged); }, record);
    file_.seekp(OffsetOf(place)).write(ImageOf(entry).data(), sizeof entry).flush();
    CheckFile("Cannot write ");
  }
  // With 10 records, storing in place 3 leaves the count at 10; storing in place 10 makes it 11.
  count_ = std::max(count_, place + 1);
}

void PostingStagingList::CheckFile(std::string_view doing) const {
  if (file_) return;
  // Reaching the end of the file sets no `errno`, so a short read is reported as EIO.
  const int cause = file_.eof() ? EIO : errno;
  throw SystemError(cause, Concat(doing, path_.string()));
}

}  // namespace mo
