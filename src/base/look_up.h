#pragma once

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/data_file.h"

namespace mo {

/// Brings the record that begins with this key 0 into the buffer, unless it is there already.
/// A record that the file does not hold is blank but for its key and its not-found text.
inline void LookUp(DataFile& file, std::string_view key) {
  const std::span<char> buffer = file.Buffer();
  if (std::string_view(buffer.data(), buffer.size()).starts_with(key)) return;
  PutLeftAligned(buffer, key);
  file.ReadKey();
}

/// What a look-up of this key finds when the file does not hold it: a record blank but for its key
/// and its not-found text.
template <FixedText Record>
Record NotOnFile(std::string_view key) {
  Record record{};
  PutLeftAligned(CharactersOf(record).first(key.size()), key);
  if constexpr (requires { record.MarkNotFound(); }) record.MarkNotFound();
  return record;
}

/// Looks records up by a key 0 that begins the record, as `LookUp` does, for keys that mostly
/// come in ascending order and close together, such as the vendors of a report's group or the
/// reservations of a client's insertions. The look-ups walk the file, which reads ahead: a key
/// among the records read ahead costs no statement, and the record just after them one that reads
/// twice as many. A key further on, or behind, is sought afresh, and the walk reads as many as it
/// was told from there. A record is seen as it stood when it was read ahead, and what another
/// station saves is seen no later than the next time the walk is sought afresh. The file is for
/// the look-ups alone.
template <FixedText Record>
class WalkingLookUp {
 public:
  explicit WalkingLookUp(Context& context, int64_t firstReadAhead = KeyedFile::FewestAhead)
      : file_(context) {
    file_.ReadAhead(true, firstReadAhead);
  }

  File<Record>& WalkedFile() { return file_; }
  /// The record last looked up: blank but for its key and its not-found text when the file does
  /// not hold it.
  Record& Found() { return found_; }
  const Record& Found() const { return found_; }

  /// Brings the record that begins with this key into `Found`, unless it is there already.
  void LookUp(std::string_view key) {
    if (ImageOf(found_).starts_with(key)) return;
    // Beyond the records read ahead, a step costs a statement, as a seek does, and reads more
    // records that the look-ups may not need; only the very next record is worth one.
    bool stepped = false;
    while (walking_ && HeadOfWalk(key) < key && (!stepped || file_.StepsReadAhead() > 0)) {
      walking_ = file_.Next();
      stepped = true;
    }
    // The walk may have begun beyond the key, and then the key may lie behind it.
    if (!walking_ || HeadOfWalk(key) < key || (!stepped && HeadOfWalk(key) > key)) {
      PutLeftAligned(file_.Buffer(), key);
      walking_ = file_.ReadGreaterEqual();
    }
    if (walking_ && HeadOfWalk(key) == key) {
      found_ = *file_;
      return;
    }
    found_ = NotOnFile<Record>(key);
  }

 private:
  /// As many characters as the key has, of the record at which the walk stands.
  std::string_view HeadOfWalk(std::string_view key) const {
    return ImageOf(*file_).substr(0, key.size());
  }

  File<Record> file_;
  Record found_{};
  bool walking_ = false;  // the file's buffer holds the record at its position
};

/// Looks records up by a key 0 that begins the record, as `WalkingLookUp` does, in a file that is
/// mostly small, such as the vendors: the first look-up reads the file's first `held` records into
/// memory, in a few statements, and a key among them costs no file call. A key beyond the last
/// record held, of a file that holds more, is looked up by a walk. The records held are seen as
/// they stood at the first look-up, so a run sees one state of the file throughout. The file is
/// for the look-ups alone.
///
/// What is held, and found, of a record is a `Kept`: the record itself, or where memory matters a
/// part of it that begins with the same key, made by `Kept::Of(record)`.
template <FixedText Record, FixedText Kept = Record>
class HeldLookUp {
 public:
  HeldLookUp(Context& context, size_t held, int64_t firstReadAhead = KeyedFile::FewestAhead)
      : walk_(context, firstReadAhead), mostHeld_(held) {}

  DataFile& LookedUpFile() { return walk_.WalkedFile(); }
  /// The record last looked up: blank but for its key and its not-found text when the file does
  /// not hold it.
  Kept& Found() { return found_; }
  const Kept& Found() const { return found_; }

  /// Brings the record that begins with this key into `Found`, unless it is there already.
  void LookUp(std::string_view key) {
    if (ImageOf(found_).starts_with(key)) return;
    if (!holding_) Hold();
    const auto head = [&](const Kept& kept) { return ImageOf(kept).substr(0, key.size()); };
    const auto at = std::ranges::lower_bound(held_, key, std::ranges::less{}, head);
    if (at != held_.end() && head(*at) == key) {
      found_ = *at;
    } else if (at == held_.end() && !holdsAll_) {
      walk_.LookUp(key);
      found_ = KeptOf(walk_.Found());
    } else {
      found_ = NotOnFile<Kept>(key);
    }
  }

 private:
  static Kept KeptOf(const Record& record) {
    if constexpr (std::is_same_v<Kept, Record>) {
      return record;
    } else {
      return Kept::Of(record);
    }
  }

  /// Reads one record more than it holds, to know whether the file has more.
  void Hold() {
    holding_ = true;
    if (mostHeld_ == 0) return;
    File<Record>& file = walk_.WalkedFile();
    for (bool found = file.First(); found; found = file.Next()) {
      if (held_.size() == mostHeld_) return;
      held_.push_back(KeptOf(*file));
    }
    holdsAll_ = true;
  }

  WalkingLookUp<Record> walk_;
  size_t mostHeld_;
  std::vector<Kept> held_;  // in key order
  bool holding_ = false;
  bool holdsAll_ = false;
  Kept found_{};
};

}  // namespace mo
