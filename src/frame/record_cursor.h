#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/program_hooks.h"
#include "runtime/search.h"

namespace mo {

/// The frame's place in the main file: the record that is shown, and the search that found it.
/// It reaches the file only through `OnFileOp`.
class RecordCursor {
 public:
  enum class SearchResult { Found, NoRecord, Stopped };
  /// How the stored record compares with the one that was shown.
  enum class Stored { Same, Changed, Gone };

  RecordCursor(Display& display, ProgramHooks& hooks) : display_(display), hooks_(hooks) {}

  FileStatus Perform(FileOp op);
  void BlankRecord();

  /// Takes the criteria that have been typed into the form.
  void StartSearch();
  SearchResult FindFirst();
  /// Moves to the next match or, with `anyRecord`, the next record. Says so when there is none,
  /// and stays. False when no record is left to show.
  bool BrowseRecords(SearchDir direction, bool anyRecord);

  /// Reads the shown record again. False when it is gone.
  bool Reread();
  /// Whether the record in the buffer has another key than the shown one.
  bool KeyChanged();
  /// Reads the stored record. When it is the same, the edits stay in the buffer; when it has
  /// changed, it becomes the shown record.
  Stored Compare();
  /// Takes the stored record as the one that the edits in the buffer were made to.
  void Rebase();

  /// Before the shown record leaves its place: notes where to go on. False when another station
  /// has changed or removed it.
  bool CheckStoredRecord();
  /// Goes on from there. False when no record is left to show.
  bool MoveToNeighbour();

 private:
  std::span<char> MainRecordImage();
  std::string Image();
  bool Succeeds(FileOp op) { return Perform(op) == FileStatus::Done; }
  std::string KeyFrom(FileOp op);
  bool RestorePosition(std::string key);
  SearchResult SearchLoop();
  bool MatchCriteria();

  Display& display_;
  ProgramHooks& hooks_;

  std::vector<SearchCriterion> criteria_;
  std::string searchPrefix_;
  SearchDir direction_ = SearchDir::Forward;
  bool anyRecord_ = false;

  std::string shownKey_;
  std::string shownImage_;  // as it was read: showing a record may touch the buffer
  std::optional<std::string> neighbourKey_;
};

}  // namespace mo
