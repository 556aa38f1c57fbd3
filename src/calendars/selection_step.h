#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/data_file.h"
#include "base/program.h"

namespace mo {

/// The frame of the programs that fill a new work file for a report. It chains to the printing
/// step, or hands the options back when nothing was selected. The work file stays on disk.
///
/// The work records are added `AddsInABatch` at a time, each batch one commit, and the last one
/// at the end of the selection. The work file is the station's own, so a batch keeps nobody
/// waiting; none stands while the step waits for a key, for a failure undoes the one that is open
/// before the error box is shown. A work file that a failure leaves behind is never printed.
class SelectionStep : public Program {
 public:
  /// A batch keeps the pages that it changes in the work file's journal, once each, so a larger
  /// one writes less; 5,000 records are 2.5 MB, and the journal stays a few megabytes.
  static constexpr int AddsInABatch = 5'000;

  struct Texts {
    std::string_view program;
    std::string_view printingStep;
    std::string_view screenTitle;
    std::string_view panelHeader;
  };

  std::string Run() final;
  std::string Exit() final;

 protected:
  SelectionStep(Context& context, const Texts& texts) : context_(context), texts_(texts) {}

  /// Adds the record in the work file's buffer, or throws `ErrFileFailure`.
  void AddWorkRecord();
  int64_t SelectedCount() const { return selectedCount_; }

  Context& context_;

 private:
  virtual DataFile& WorkFile() = 0;
  virtual void OpenInputs() = 0;
  /// Must be harmless for what is not open.
  virtual void CloseInputs() = 0;
  /// Reads the inputs and calls `AddWorkRecord` for whatever the report needs.
  virtual void Select() = 0;

  void SelectInBatches();
  void CommitAdds();
  void CloseSelectionFiles();
  std::string ReportNothingSelected();

  Texts texts_;
  int64_t selectedCount_ = 0;
  std::unique_ptr<FileBatch> adds_;  // not an optional, over which GCC 12 warns falsely
  int addsInBatch_ = 0;
};

}  // namespace mo
