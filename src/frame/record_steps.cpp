/*
 * Carries out adding, searching, changing and deleting by linking three parts: the cursor reads
 * and writes the main file, `EditFields` takes the input, and the hooks may refuse a write or do
 * work around it. Control runs through the form's mode: `LeaveUnless` sets `Leaving`, and the loop
 * in `ChangeRecord` goes on while the mode is still `Changing`. Rewrites outside single-record
 * mode and deletes go through `RetriedWrite`, which compares the stored record again after a
 * failed attempt.
 */
#include "frame/record_steps.h"

#include "frame/edit_pass.h"

namespace mo {
namespace {

constexpr int MostWriteAttempts = 100;

}  // namespace

void ShowDuplicateMessage(Display& display) {
  display.Beep();
  display.ShowStatusMessage(
      "Record already exists.  Duplicates not allowed.  Press <Esc> to continue.");
  display.WaitAnyKey();
}

RecordSteps::RecordSteps(Context& context, ProgramHooks& hooks, FieldInput& input)
    : context_(context),
      display_(context.display),
      hooks_(hooks),
      form_(hooks.form),
      input_(input),
      cursor_(context.display, hooks) {}

void RecordSteps::AddRecords() {
  form_.Mode = FrameMode::Adding;
  for (;;) {
    cursor_.BlankRecord();
    // The hook runs before the initial values are set. One that clears its buffers, as
    // `InsertionHooks::OnEvent` does, would otherwise wipe them.
    if (!hooks_.OnEvent()) return;
    form_.SetInitialValues();
    hooks_.ShowValues();
    // A refused write returns to the same buffer, so the user corrects what was typed; a blank
    // record comes only after a successful add.
    do {
      if (!Edit()) return;
    } while (!WriteNewRecord());
  }
}

bool RecordSteps::WriteNewRecord() {
  const WriteVerdict verdict = hooks_.OnBeforeAdd(WritePass::BeforeWrite);
  if (verdict == WriteVerdict::Refuse) return false;
  if (cursor_.Perform(FileOp::OpAdd) != FileStatus::Done) {
    hooks_.OnWriteRefused();
    ShowDuplicateMessage(display_);
    return false;
  }
  if (WantsSecondPass(verdict)) hooks_.OnBeforeAdd(WritePass::AfterWrite);
  return true;
}

bool RecordSteps::SearchRecords() {
  form_.Mode = FrameMode::Searching;
  if (!EnterSearchCriteria()) return false;
  const auto result = cursor_.FindFirst();
  if (result == RecordCursor::SearchResult::NoRecord) {
    display_.ShowStatusMessage("Record not found.  Press any key to continue.");
    display_.WaitAnyKey();
  }
  // `Stopped` also gives false, but without the message.
  return result == RecordCursor::SearchResult::Found;
}

bool RecordSteps::EnterSearchCriteria() {
  // What the last record left in bytes that are on no field must not narrow the search.
  cursor_.BlankRecord();
  // Fields may be bound to buffers outside the main record, such as the order marks of the
  // insertion form, so each is blanked through the form.
  for (int field = 1; field <= form_.FieldCount; ++field) form_.SetValue(field, "");
  if (!hooks_.OnSearchStart() || !Edit()) return false;
  cursor_.StartSearch();
  return hooks_.OnSearchReady();
}

void RecordSteps::BrowseRecords(SearchDir direction, bool anyRecord) {
  LeaveUnless(cursor_.BrowseRecords(direction, anyRecord));
}

void RecordSteps::SingleRecordMode() {
  form_.ShowFormPage();
  const auto succeeds = [&](FileOp op) { return cursor_.Perform(op) == FileStatus::Done; };
  // When the first read is not `Done`, a blank record is added and read back, so that there is
  // something to change. If either step fails, nothing is edited.
  if (!succeeds(FileOp::OpFirst)) {
    cursor_.BlankRecord();
    if (!succeeds(FileOp::OpAdd) || !succeeds(FileOp::OpFirst)) return;
  }
  hooks_.ShowValues();
  ChangeRecord();
}

void RecordSteps::ChangeRecord() {
  if (!hooks_.OnBeforeChange()) return;
  form_.Mode = FrameMode::Changing;
  // The mode is tested before each edit, so a rewrite ends the loop by setting another mode. A
  // refusal by the hook leaves it at `Changing`, and the user edits again.
  while (form_.Mode == FrameMode::Changing && Edit()) {
    if (hooks_.options.SingleRecordFlag) {
      RewriteSingle();
    } else {
      GuardedRewrite();
    }
  }
}

void RecordSteps::RewriteSingle() {
  const WriteVerdict verdict = hooks_.OnBeforeUpdate(WritePass::BeforeWrite);
  if (verdict == WriteVerdict::Refuse) return;
  const FileStatus status = cursor_.Perform(FileOp::OpRewrite);
  if (status == FileStatus::StatusRecordChanged) {
    // Editing goes on from the stored record, whose counter another station may have advanced.
    Tell(StandardMessage::ChangedByAnother);
    LeaveUnless(cursor_.Perform(FileOp::OpFirst) == FileStatus::Done);
    hooks_.ShowValues();
    return;
  }
  if (status == FileStatus::Done && WantsSecondPass(verdict)) {
    hooks_.OnBeforeUpdate(WritePass::AfterWrite);
  }
  form_.Mode = FrameMode::Leaving;
}

void RecordSteps::GuardedRewrite() {
  // The hook writes the program's other files, so it must not run for a save that is already lost.
  if (const Written early = Recheck(); early != Written::Yes) return RewriteFailed(early);
  const WriteVerdict verdict = hooks_.OnBeforeUpdate(WritePass::BeforeWrite);
  if (verdict == WriteVerdict::Refuse) return;

  // Taken before the write, because the answer is needed again afterwards to choose between moving
  // on and reading again.
  const bool keyChanged = cursor_.KeyChanged();
  // With a changed key the record leaves its place, so `CheckStoredRecord` must note the neighbour
  // before the write. If it answers false, no write is tried and the outcome is `Gone`. With the
  // same key it is not called.
  const Written outcome =
      keyChanged && !cursor_.CheckStoredRecord() ? Written::Gone : RetriedWrite(FileOp::OpRewrite);
  if (outcome != Written::Yes) {
    hooks_.OnWriteRefused();
    return RewriteFailed(outcome);
  }
  if (WantsSecondPass(verdict)) hooks_.OnBeforeUpdate(WritePass::AfterWrite);
  // Set before `LeaveUnless`, which may still replace it with `Leaving` when no record is left.
  form_.Mode = FrameMode::Searching;
  LeaveUnless(keyChanged ? cursor_.MoveToNeighbour() : cursor_.Reread());
}

void RecordSteps::RewriteFailed(Written outcome) {
  if (outcome == Written::Duplicate) {
    cursor_.Rebase();  // `OnWriteRefused` may have brought the stored record into line
    ShowDuplicateMessage(display_);
  } else if (outcome == Written::Changed) {
    Tell(StandardMessage::ChangedByAnother);
    // `Compare` has already made the stored record the shown one. If the hook agrees, the mode
    // stays `Changing` and editing starts afresh from those values.
    LeaveUnless(hooks_.OnBeforeChange());
    hooks_.ShowValues();
  } else {
    Tell(StandardMessage::GoneOrChanged);
    form_.Mode = FrameMode::Leaving;
  }
}

void RecordSteps::DeleteRecord() {
  if (input_.Confirm("Should I delete this record? (Y/N)")) GuardedDelete();
}

void RecordSteps::GuardedDelete() {
  const WriteVerdict verdict = hooks_.OnBeforeDelete(WritePass::BeforeWrite);
  if (verdict == WriteVerdict::Refuse) return LeaveUnless(false);
  const Written outcome =
      cursor_.CheckStoredRecord() ? RetriedWrite(FileOp::OpDelete) : Written::Gone;
  if (outcome != Written::Yes) {
    // `Changed` comes from the recheck after a failed delete, when the record still exists and can
    // stay on the screen. A false answer from `CheckStoredRecord` counts as `Gone` and leaves.
    const bool stillThere = outcome == Written::Changed;
    Tell(stillThere ? StandardMessage::ChangedByAnother : StandardMessage::GoneOrChanged);
    return LeaveUnless(stillThere);
  }
  if (WantsSecondPass(verdict)) hooks_.OnBeforeDelete(WritePass::AfterWrite);
  LeaveUnless(cursor_.MoveToNeighbour());
  form_.FormPage = 0;
  form_.ShowFormPage();
}

RecordSteps::Written RecordSteps::RetriedWrite(FileOp op) {
  for (int attempt = 0; attempt < MostWriteAttempts; ++attempt) {
    const FileStatus status = cursor_.Perform(op);
    if (status == FileStatus::Done) return Written::Yes;
    // Tested before the recheck: the stored record may well be the same, and the loop would then
    // repeat a write that fails for its key.
    if (status == FileStatus::StatusDuplicateKey) return Written::Duplicate;
    // `Yes` here means that another attempt makes sense, not that the write was done. If attempt 0
    // fails and the record is unchanged, attempt 1 follows; after 100 such failures the error is
    // thrown.
    if (const Written outcome = Recheck(); outcome != Written::Yes) return outcome;
  }
  throw ProgramError(Error::ErrFileFailure, "The record could not be written.");
}

/// `Yes` when nothing stands in the way of the write.
RecordSteps::Written RecordSteps::Recheck() {
  const RecordCursor::Stored stored = cursor_.Compare();
  if (stored == RecordCursor::Stored::Same) return Written::Yes;
  return stored == RecordCursor::Stored::Changed ? Written::Changed : Written::Gone;
}

bool RecordSteps::Edit() {
  const bool completed = EditFields(context_, hooks_, input_);
  LeaveUnless(completed);
  return completed;
}

// Both are needed: the program's option and the verdict of the first pass.
bool RecordSteps::WantsSecondPass(WriteVerdict verdict) const {
  return hooks_.options.PostWritePass && verdict == WriteVerdict::WriteAndCallAgain;
}

void RecordSteps::Tell(StandardMessage message) {
  ShowStandardMessage(display_, message, display_.ColorsOf(Ink::StatusLine),
                      display_.ColorsOf(Ink::Normal));
}

// True leaves the mode as it is; it does not bring back a mode set earlier.
void RecordSteps::LeaveUnless(bool recordShown) {
  if (!recordShown) form_.Mode = FrameMode::Leaving;
}

}  // namespace mo
