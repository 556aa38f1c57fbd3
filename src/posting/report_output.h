#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/context.h"

namespace mo {

/// The station's copy of its last posting report.
std::string PostingCopyFilePath(const Context& context);

/// Where the posting report goes: the printer and the `PostingCopyFile`.
///
/// A line goes out as it is written, unless lines are being held: those wait in memory for
/// `ReleaseHeldLines`, so that nothing waits for the printer while an order's records are being
/// written, and then go out together, in one write to each output as far as it takes them, the
/// printer's first. At a fault of either output the operator is told which one failed and asked:
/// Esc throws `RunAbandoned`; Enter writes to the output that failed the code that sets the
/// printer up again, then the line that failed, whole, and the rest. The other output gets each
/// line once.
class ReportOutput {
 public:
  /// Replaces the copy file with an empty one.
  explicit ReportOutput(Context& context);
  /// Writes the copy to `copy` instead.
  ReportOutput(Context& context, std::unique_ptr<Output> copy);

  /// Text of the code page.
  void WriteReportLine(std::string_view text = "");
  /// Printer codes, byte for byte, as a line of their own.
  void WriteCodeLine(std::string_view codes);

  /// Keeps the lines written from now on.
  void HoldLines() { holding_ = true; }
  /// Sends the lines kept, in their order, and stops keeping them.
  void ReleaseHeldLines();

 private:
  void EndLine();
  void Deliver();
  /// Hands the output the unsent lines, and asks the operator at each of its faults, with
  /// `faultText` below the fault's words.
  void Deliver(Output& output, std::string_view faultText);
  /// Hands the output `bytes` from `sent` on, and counts in `sent` what it takes.
  void Hand(Output& output, std::string_view bytes, size_t& sent);
  size_t LineStartAt(size_t offset) const;
  void PostingOutputFault(std::string_view faultText, const ProgramError& fault);

  Context& context_;
  FileNumber printerNumber_;
  FileNumber copyNumber_;
  std::unique_ptr<Output> copy_;
  bool holding_ = false;
  std::string unsent_;            // the lines, each with its line end
  std::vector<size_t> lineEnds_;  // where each of them ends in `unsent_`
};

}  // namespace mo
