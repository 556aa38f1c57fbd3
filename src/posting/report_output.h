#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/context.h"

namespace mo {

/// The station's copy of its last posting report.
std::string PostingCopyFilePath(const Context& context);

/// Where the posting report goes: the printer and the `PostingCopyFile`.
///
/// Nothing is held back, so the report never lags behind the files. At a fault of either output
/// the operator is asked: Enter writes the whole line again to both, Esc throws `RunAbandoned`.
class ReportOutput {
 public:
  /// Replaces the copy file with an empty one.
  explicit ReportOutput(Context& context);

  /// Text of the code page.
  void WriteReportLine(std::string_view text = "");
  /// Printer codes, byte for byte, as a line of their own.
  void WriteCodeLine(std::string_view codes);

 private:
  void SendLine();
  void SendToBoth(std::string_view bytes);
  void PostingOutputFault();

  Context& context_;
  FileNumber printerNumber_;
  FileNumber copyNumber_;
  std::unique_ptr<Output> copy_;
  std::string line_;
};

}  // namespace mo
