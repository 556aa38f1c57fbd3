#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/data_file.h"
#include "base/program.h"

namespace mo {

/// The frame of the programs that fill a new work file for a report. It chains to the printing
/// step, or hands the options back when nothing was selected. The work file stays on disk.
class SelectionStep : public Program {
 public:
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

  void CloseSelectionFiles();
  std::string ReportNothingSelected();

  Texts texts_;
  int64_t selectedCount_ = 0;
};

}  // namespace mo
