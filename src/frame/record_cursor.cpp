/*
 * Finds and steps through the main file's records, and checks whether the shown one has changed in
 * the file. A search must be started before `FindFirst`, as that fixes the criteria and key
 * prefix. `SearchLoop` notes the key and image of each record found, and the later checks compare
 * against these. Reading overwrites the buffer that the form edits, so those checks save the
 * edited image first and put it back.
 */
#include "frame/record_cursor.h"

#include <algorithm>

namespace mo {
namespace {

// A short search never looks at the keyboard, so an Esc typed ahead is not taken for its own.
constexpr int StepsBetweenKeyChecks = 64;

}  // namespace

using enum FileOp;

FileStatus RecordCursor::Perform(FileOp op) {
  std::string unused;
  return hooks_.OnFileOp(op, unused);
}

void RecordCursor::BlankRecord() {
  PutLeftAligned(MainRecordImage(), "");
}

void RecordCursor::StartSearch() {
  // Taken while the form still holds what was typed; the first record read replaces it.
  criteria_ = BuildSearchCriteria(hooks_.form.FieldsInUse());
  searchPrefix_ = KeyFrom(OpSearchStart);
}

RecordCursor::SearchResult RecordCursor::FindFirst() {
  direction_ = SearchDir::FromPrefix;
  anyRecord_ = false;
  return SearchLoop();
}

bool RecordCursor::BrowseRecords(SearchDir direction, bool anyRecord) {
  direction_ = direction;
  anyRecord_ = anyRecord;
  const SearchResult result = SearchLoop();
  if (result != SearchResult::NoRecord) return result == SearchResult::Found;
  ShowStandardMessage(display_,
                      direction == SearchDir::Forward ? StandardMessage::NoNextRecord
                                                      : StandardMessage::NoPreviousRecord,
                      display_.ColorsOf(Ink::StatusLine), display_.ColorsOf(Ink::Normal));
  // The failed search has overwritten the buffer, so the shown record is fetched again. A search
  // stopped with Esc gives false without this.
  return Reread();
}

bool RecordCursor::Reread() {
  if (!RestorePosition(shownKey_)) return false;
  shownImage_ = Image();
  hooks_.OnReread();
  return true;
}

bool RecordCursor::KeyChanged() {
  return KeyFrom(OpCurrentKey) != shownKey_;
}

RecordCursor::Stored RecordCursor::Compare() {
  const std::string edited = Image();
  if (!RestorePosition(shownKey_)) return Stored::Gone;
  // Here the edit is given up: the buffer keeps the record as now stored.
  if (Image() != shownImage_) return Reread() ? Stored::Changed : Stored::Gone;
  PutLeftAligned(MainRecordImage(), edited);
  return Stored::Same;
}

// Takes the stored record as the new basis for comparison while keeping the user's edit in the
// buffer.
void RecordCursor::Rebase() {
  const std::string edited = Image();
  if (RestorePosition(shownKey_)) shownImage_ = Image();
  PutLeftAligned(MainRecordImage(), edited);
}

bool RecordCursor::CheckStoredRecord() {
  const std::string edited = Image();
  neighbourKey_.reset();
  // The neighbour is noted while the shown record still gives a position to step from. Any
  // direction but `Forward` looks backward.
  if (Succeeds(direction_ == SearchDir::Forward ? OpNext : OpPrevious)) {
    neighbourKey_ = KeyFrom(OpSavePosition);
  }
  const bool same = RestorePosition(shownKey_) && Image() == shownImage_;
  PutLeftAligned(MainRecordImage(), edited);
  return same;
}

bool RecordCursor::MoveToNeighbour() {
  const bool forward = direction_ == SearchDir::Forward;
  if (!neighbourKey_) {
    direction_ = forward ? SearchDir::FromLast : SearchDir::FromFirst;
  } else if (!RestorePosition(*neighbourKey_)) {
    return false;
  } else if (!Succeeds(forward ? OpPrevious : OpNext)) {
    // The step back lets the search come to the neighbour itself; at the file's end it starts over.
    direction_ = forward ? SearchDir::FromFirst : SearchDir::FromLast;
  }
  return SearchLoop() == SearchResult::Found;
}

std::span<char> RecordCursor::MainRecordImage() {
  DataFile* file = hooks_.MainFile();
  return file == nullptr ? std::span<char>() : file->Buffer();
}

std::string RecordCursor::Image() {
  const std::span<char> image = MainRecordImage();
  return {image.begin(), image.end()};
}

std::string RecordCursor::KeyFrom(FileOp op) {
  std::string key;
  hooks_.OnFileOp(op, key);
  return key;
}

bool RecordCursor::RestorePosition(std::string key) {
  return hooks_.OnFileOp(OpRestorePosition, key) == FileStatus::Done;
}

RecordCursor::SearchResult RecordCursor::SearchLoop() {
  display_.ClearStatusLines();
  display_.ShowMessageOnRow(24, "Now searching.  Press <Esc> to stop searching.", Ink::Message);
  for (int64_t step = 1;; ++step) {
    if (step % StepsBetweenKeyChecks == 0 && display_.EscapePressed()) return SearchResult::Stopped;
    if (!Succeeds(SearchDirection(direction_))) return SearchResult::NoRecord;
    std::string key = KeyFrom(OpCurrentKey);
    // Keys come in order, so the first one without the prefix ends the search. Browsing any record
    // ignores prefix and criteria, but still asks `OnFilter`.
    if (!anyRecord_ && !key.starts_with(searchPrefix_)) return SearchResult::NoRecord;
    if (!anyRecord_ && !MatchCriteria()) continue;
    // Copied before the hook runs, so that what the hook does to the buffer is not later taken for
    // a change in the file.
    std::string image = Image();
    if (!hooks_.OnFilter()) continue;
    shownKey_ = std::move(key);
    shownImage_ = std::move(image);
    return SearchResult::Found;
  }
}

bool RecordCursor::MatchCriteria() {
  // Without criteria this is true, and every record with the prefix matches.
  return std::ranges::all_of(criteria_, [&](const SearchCriterion& criterion) {
    return criterion.Matches(hooks_.SearchValue(criterion.field));
  });
}

}  // namespace mo
