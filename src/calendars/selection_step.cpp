/*
 * Runs a selection from opening the inputs to naming the next program. Run creates the work file,
 * lets the derived class's Select add records through AddWorkRecord, closes everything and then
 * goes by the number selected.
 */
#include "calendars/selection_step.h"

#include "base/file_catalog.h"
#include "calendars/hand_back.h"
#include "orderprint/print_control.h"

namespace mo {

std::string SelectionStep::Run() {
  CommonBlock& common = context_.common;
  common.CommonNextProgram = common.CommonReturnProgram;
  common.CommonProgramName = texts_.program;
  common.CommonReportTitle = texts_.screenTitle;
  context_.display.ShowScreenHeader();

  context_.handleTable.Enlarge();
  OpenInputs();
  CreateWorkFile(context_, WorkFile());
  ShowProcessingStatus(context_.display, texts_.panelHeader);
  SelectInBatches();
  CloseSelectionFiles();
  return selectedCount_ > 0 ? std::string(texts_.printingStep) : ReportNothingSelected();
}

std::string SelectionStep::Exit() {
  CloseSelectionFiles();
  return context_.common.CommonReturnProgram;
}

void SelectionStep::AddWorkRecord() {
  ++selectedCount_;
  // A batch is opened by the first add that needs one, so an empty selection commits nothing.
  if (!adds_) adds_ = std::make_unique<FileBatch>(WorkFile());
  if (!WorkFile().Add()) {
    throw ProgramError(Error::ErrFileFailure, "A record could not be added to the work file.");
  }
  // With 12,000 records, commits fall after 5,000 and 10,000, and SelectInBatches commits the last
  // 2,000.
  if (++addsInBatch_ == AddsInABatch) CommitAdds();
}

void SelectionStep::SelectInBatches() {
  try {
    Select();
    CommitAdds();
  } catch (...) {
    adds_.reset();
    throw;
  }
}

void SelectionStep::CommitAdds() {
  // Moved out before the commit, so that adds_ is empty and the next add opens a new batch.
  const std::unique_ptr<FileBatch> batch = std::move(adds_);
  addsInBatch_ = 0;
  if (batch) batch->Commit();
}

void SelectionStep::CloseSelectionFiles() {
  CloseInputs();
  WorkFile().Close();
  context_.handleTable.Restore();
}

std::string SelectionStep::ReportNothingSelected() {
  Display& display = context_.display;
  display.ShowScreenHeader();
  display.Beep();
  display.ShowMessageAndWait(
      "No records selected.  Press <Esc> to check your selections and try again.");
  HandBackOptions(context_.common, texts_.program);
  return std::string(ReportOptionsProgram);
}

}  // namespace mo
