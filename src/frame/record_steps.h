#pragma once

#include "frame/field_input.h"
#include "frame/record_cursor.h"

namespace mo {

/// Beeps and tells the user that the record is there already, until a key is pressed.
void ShowDuplicateMessage(Display& display);

/// What the commands do to records. No lock is held while the user edits; instead the stored record
/// is compared with the shown one before anything is written. A step that leaves no record to show
/// sets the form's mode to `Leaving`.
class RecordSteps {
 public:
  RecordSteps(Context& context, ProgramHooks& hooks, FieldInput& input);

  /// Adds one record after the other until Esc.
  void AddRecords();
  /// Asks for criteria and finds the first record that meets them. False when there is none.
  bool SearchRecords();
  void BrowseRecords(SearchDir direction, bool anyRecord);
  void ChangeRecord();
  void DeleteRecord();

  /// Shows the one record of the main file for one change.
  void SingleRecordMode();

 private:
  enum class Written { Yes, Duplicate, Changed, Gone };

  bool WriteNewRecord();
  bool EnterSearchCriteria();
  void RewriteSingle();
  void GuardedRewrite();
  void RewriteFailed(Written outcome);
  void GuardedDelete();
  Written RetriedWrite(FileOp op);
  Written Recheck();

  bool Edit();
  bool WantsSecondPass(WriteVerdict verdict) const;
  void Tell(StandardMessage message);
  void LeaveUnless(bool recordShown);

  Context& context_;
  Display& display_;
  ProgramHooks& hooks_;
  Form& form_;
  FieldInput& input_;
  RecordCursor cursor_;
};

}  // namespace mo
