#include "posting/report_output.h"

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
  std::string line;
  AppendUtf8(line, text);
  Send(std::move(line));
}

void ReportOutput::WriteCodeLine(std::string_view codes) {
  Send(std::string(codes));
}

void ReportOutput::ReleaseHeldLines() {
  holding_ = false;
  for (const std::string& line : held_) Deliver(line);
  held_.clear();
}

void ReportOutput::Send(std::string line) {
  line += '\n';
  if (holding_) {
    held_.push_back(std::move(line));
  } else {
    Deliver(line);
  }
}

void ReportOutput::Deliver(std::string_view line) {
  for (bool again = false;; again = true) {
    try {
      // A printer that was switched off has forgotten its setting for wide pages.
      if (again) SendToBoth(context_.common.CommonPrinterCodes.second);
      SendToBoth(line);
      return;
    } catch (const ProgramError& fault) {
      PostingOutputFault(fault);
    }
  }
}

void ReportOutput::SendToBoth(std::string_view bytes) {
  const auto repaint = [this] { context_.display.Repaint(); };
  for (Output* output : {&context_.platform.printer, copy_.get()}) {
    for (std::string_view rest = bytes; !rest.empty();) {
      rest.remove_prefix(output->Write(rest, repaint));
    }
  }
}

void ReportOutput::PostingOutputFault(const ProgramError& fault) {
  context_.display.Beep();
  if (!TryPrinterAgain(context_.display, context_.common, fault)) throw RunAbandoned();
}

}  // namespace mo
