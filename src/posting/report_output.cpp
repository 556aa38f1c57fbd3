#include "posting/report_output.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/program.h"
#include "orderprint/print_control.h"
#include "runtime/code_page.h"

namespace mo {

std::string PostingCopyFilePath(const Context& context) {
  return Concat(context.common.CommonDataDir, "MOPST", context.parameters.StationCode, ".DAT");
}

ReportOutput::ReportOutput(Context& context)
    : context_(context),
      printerNumber_(context.common),
      copyNumber_(context.common),
      copy_(CreateOutputFile(PostingCopyFilePath(context))) {}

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

/// The printer first. After a fault, each output first gets what it has not had before the line
/// that failed, then the printer's set-up code, and from there on all lines.
void ReportOutput::Deliver() {
  std::array<Destination, 2> both{{{context_.platform.printer}, {*copy_}}};
  std::optional<size_t> failedLine;  // where it begins
  size_t current = 0;
  for (;;) {
    try {
      for (current = 0; current < both.size(); ++current) {
        Destination& to = both[current];
        if (failedLine) {
          Hand(to.output, std::string_view(unsent_).substr(0, *failedLine), to.sent);
          to.sent = *failedLine;
          // A printer that was switched off has forgotten its setting for wide pages.
          size_t codesSent = 0;
          Hand(to.output, context_.common.CommonPrinterCodes.second, codesSent);
        }
        Hand(to.output, unsent_, to.sent);
      }
      break;
    } catch (const ProgramError& fault) {
      PostingOutputFault(fault);
      failedLine = LineStartAt(both[current].sent);
    }
  }
  unsent_.clear();
  lineEnds_.clear();
}

void ReportOutput::Hand(Output& output, std::string_view bytes, size_t& sent) {
  const auto repaint = [this] { context_.display.Repaint(); };
  while (sent < bytes.size()) sent += output.Write(bytes.substr(sent), repaint);
}

size_t ReportOutput::LineStartAt(size_t offset) const {
  const auto lineEnd = std::ranges::upper_bound(lineEnds_, offset);
  return lineEnd == lineEnds_.begin() ? 0 : *std::prev(lineEnd);
}

void ReportOutput::PostingOutputFault(const ProgramError& fault) {
  context_.display.Beep();
  if (!TryPrinterAgain(context_.display, context_.common, fault)) throw RunAbandoned();
}

}  // namespace mo
