#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/data_file.h"
#include "base/program.h"
#include "calendars/page_heading.h"
#include "orderprint/print_control.h"

namespace mo {

/// The frame of the programs that print a work file, once through in key order. It keeps the
/// output, the pages and the operator's keys, and hands the options back at the end.
class PrintingStep : public Program {
 public:
  struct Texts {
    std::string_view program;
    std::string_view selectionStep;
    std::string_view screenTitle;
    std::string_view pageTitle;
    std::string_view panelHeader;
  };

  std::string Run() final;
  std::string Exit() final;

 protected:
  /// A `screenFlag` of "S" sends the report to the report file, and from there to the screen.
  PrintingStep(Context& context, const Texts& texts, const Text<1>& screenFlag)
      : context_(context), texts_(texts), toScreen_(screenFlag == "S") {}

  /// Prints the totals of every group that is still open.
  virtual void EndClient() = 0;

  bool GoesToScreen() const { return toScreen_; }
  bool HasPages() const { return pageNumber_ > 0; }

  /// Writes a line and counts it, wherever on the page it falls.
  void PrintLine(std::string_view line = "");
  void PrintBlankLines(int count);
  /// Begins a new page unless that many lines fit on this one.
  void MakeRoom(int lines);
  void BeginPage();
  /// The two lines that head every report, and a blank one.
  void PrintStandardHeading();

  Context& context_;
  int pageLength_ = 60;
  int lineCount_ = 0;

 private:
  virtual DataFile& WorkFile() = 0;
  /// Opens the work file and whatever else the report reads.
  virtual void OpenFiles() = 0;
  /// Must be harmless for what is not open.
  virtual void CloseFiles() = 0;
  /// Prints the record in the work file's buffer, after the totals and headings that it calls for.
  virtual void PrintRecord() = 0;
  /// Prints the top of a page that has just been begun.
  virtual void PrintPageHeading() = 0;

  void PrintReport();
  void CloseEverything();
  std::string ChooseNextProgram();

  Texts texts_;
  bool toScreen_;
  std::optional<PrintStream> stream_;
  std::optional<PageHeadingLines> heading_;
  LocalTime startTime_;
  int64_t pageNumber_ = 0;
};

}  // namespace mo
