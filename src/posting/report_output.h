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
/// written. At a fault of either output the operator is asked: Enter writes the whole line again
/// to both, Esc throws `RunAbandoned`.
class ReportOutput {
 public:
  /// Replaces the copy file with an empty one.
  explicit ReportOutput(Context& context);

  /// Text of the code page.
  void WriteReportLine(std::string_view text = "");
  /// Printer codes, byte for byte, as a line of their own.
  void WriteCodeLine(std::string_view codes);

  /// Keeps the lines written from now on.
  void HoldLines() { holding_ = true; }
  /// Sends the lines kept, in their order, and stops keeping them.
  void ReleaseHeldLines();

 private:
  void Send(std::string line);
  void Deliver(std::string_view line);
  void SendToBoth(std::string_view bytes);
  void PostingOutputFault(const ProgramError& fault);

  Context& context_;
  FileNumber printerNumber_;
  FileNumber copyNumber_;
  std::unique_ptr<Output> copy_;
  bool holding_ = false;
  std::vector<std::string> held_;
};

}  // namespace mo
