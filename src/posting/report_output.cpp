#include "posting/report_output.h"

#include <algorithm>

#include "base/program.h"
#include "orderprint/print_control.h"
#include "runtime/code_page.h"

namespace mo {
namespace {

// The printer is not to blame: the fault's words above it say which file failed, and why.
constexpr std::string_view CopyFaultText =
    "Cannot write the report's copy.  Press <Enter> to try again, or <Esc> to stop.";

}  // namespace

std::string PostingCopyFilePath(const Context& context) {
  return Concat(context.common.CommonDataDir, "MOPST", context.parameters.StationCode, ".DAT");
}

ReportOutput::ReportOutput(Context& context)
    : ReportOutput(context, CreateOutputFile(PostingCopyFilePath(context))) {}

ReportOutput::ReportOutput(Context& context, std::unique_ptr<Output> copy)
    : context_(context),
      printerNumber_(context.common),
      copyNumber_(context.common),
      copy_(std::move(copy)) {}

void ReportOutput::WriteReportLine(std::string_view text) {
  AppendUtf8(unsent_, text);
  EndLine();
}

void ReportOutput::WriteCodeLine(std::string_view codes) {
  unsent_ += codes;
  EndLine();
}

void ReportOutput::ReleaseHeldLines() {
  holding_ = false;
  Deliver();
}

void ReportOutput::EndLine() {
  unsent_ += '\n';
  lineEnds_.push_back(unsent_.size());
  if (!holding_) Deliver();
}

/// The printer first, then the copy.
void ReportOutput::Deliver() {
  Deliver(context_.platform.printer, context_.common.CommonPrinterFaultText);
  Deliver(*copy_, CopyFaultText);
  unsent_.clear();
  lineEnds_.clear();
}

/// After a fault the output gets again, whole, the line that failed, after the printer's set-up
/// code: a printer that was switched off has forgotten its setting for wide pages. It asks anew at
/// every fault, so the operator bounds the retries.
void ReportOutput::Deliver(Output& output, std::string_view faultText) {
  size_t sent = 0;
  bool setUpAgain = false;
  for (;;) {
    try {
      if (setUpAgain) {
        size_t codesSent = 0;
        Hand(output, context_.common.CommonPrinterCodes.second, codesSent);
        setUpAgain = false;
      }
      Hand(output, unsent_, sent);
      return;
    } catch (const ProgramError& fault) {
      PostingOutputFault(faultText, fault);
      sent = LineStartAt(sent);
      setUpAgain = true;
    }
  }
}

void ReportOutput::Hand(Output& output, std::string_view bytes, size_t& sent) {
  const auto repaint = [this] { context_.display.Repaint(); };
  while (sent < bytes.size()) sent += output.Write(bytes.substr(sent), repaint);
}

size_t ReportOutput::LineStartAt(size_t offset) const {
  const auto lineEnd = std::ranges::upper_bound(lineEnds_, offset);
  return lineEnd == lineEnds_.begin() ? 0 : *std::prev(lineEnd);
}

void ReportOutput::PostingOutputFault(std::string_view faultText, const ProgramError& fault) {
  context_.display.Beep();
  if (!TryOutputAgain(context_.display, faultText, fault)) throw RunAbandoned();
}

}  // namespace mo
