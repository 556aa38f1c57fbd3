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
  line_.clear();
  AppendUtf8(line_, text);
  SendLine();
}

void ReportOutput::WriteCodeLine(std::string_view codes) {
  line_ = codes;
  SendLine();
}

void ReportOutput::SendLine() {
  line_ += '\n';
  for (bool again = false;; again = true) {
    try {
      // A printer that was switched off has forgotten its setting for wide pages.
      if (again) SendToBoth(context_.common.CommonPrinterCodes.second);
      SendToBoth(line_);
      return;
    } catch (const ProgramError&) {
      PostingOutputFault();
    }
  }
}

void ReportOutput::SendToBoth(std::string_view bytes) {
  for (Output* output : {&context_.platform.printer, copy_.get()}) {
    for (std::string_view rest = bytes; !rest.empty();) rest.remove_prefix(output->Write(rest));
  }
}

void ReportOutput::PostingOutputFault() {
  Display& display = context_.display;
  display.Beep();
  if (display.ShowMessageAndWait(context_.common.CommonPrinterFaultText) == Key::Esc) {
    throw RunAbandoned();
  }
  ShowPrintHint(display);
  display.Repaint();
}

}  // namespace mo
