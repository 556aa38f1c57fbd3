/*
 * Gathers text and printer codes in one buffer, in the order written, and hands them to the
 * printer or the report file. A full block at a line end, a pause or a caller's `Flush` empties
 * the buffer. A printer fault leads from `Flush` to the operator, whose answer either resumes the
 * loop or ends the run.
 */
#include "orderprint/print_control.h"

#include "base/program.h"
#include "runtime/code_page.h"

namespace mo {
namespace {

constexpr std::string_view PrintHintText =
    "Press <F10> to suspend printing.  Press <Esc> to terminate printing.";
constexpr std::string_view ContinueHintText = "Press <F10> to continue printing.";

// About a page: few system calls, and little that is still to come when the operator stops a run.
constexpr size_t BlockSize = 8192;

}  // namespace

std::string ReportFilePath(const Context& context) {
  return Concat(context.common.CommonDataDir, "REPORT.", context.parameters.StationCode);
}

void ShowPrintHint(Display& display) {
  display.ShowStatusMessage(PrintHintText);
  display.FlushKeyboard();
}

// Any answer but Esc counts as a wish to try again.
bool TryOutputAgain(Display& display, std::string_view text, const ProgramError& fault) {
  if (display.ShowMessageAndWait(text, ScreenTextOf(fault.what())) == Key::Esc) return false;
  ShowPrintHint(display);
  display.Repaint();
  return true;
}

bool TryPrinterAgain(Display& display, const CommonBlock& common, const ProgramError& fault) {
  return TryOutputAgain(display, common.CommonPrinterFaultText, fault);
}

// `output_` may refer to what `reportFile_` owns, so `reportFile_` has to stay declared before it.
PrintStream::PrintStream(Context& context, Destination destination)
    : context_(context),
      fileNumber_(context.common),
      reportFile_(destination == Destination::ReportFile ? CreateOutputFile(ReportFilePath(context))
                                                         : nullptr),
      output_(reportFile_ ? *reportFile_ : context.platform.printer) {}

void PrintStream::Write(std::string_view text) {
  AppendUtf8(unsent_, text);
}

void PrintStream::WriteLine(std::string_view text) {
  Write(text);
  unsent_ += '\n';
  // The size is tested at line ends only, so the buffer can grow past `BlockSize` by what was
  // written since the last test.
  if (unsent_.size() >= BlockSize) Flush();
}

void PrintStream::WriteCode(std::string_view code) {
  unsent_ += code;
}

void PrintStream::WriteClosingCodes() {
  WriteCode(context_.common.CommonPrinterCodes.third);
  WriteCode(context_.common.CommonPrinterCodes.first);
  WriteLine();
}

void PrintStream::Flush() {
  while (!unsent_.empty()) {
    try {
      // Only the bytes taken are erased: if 3000 of 8192 are taken, the loop goes on with the
      // other 5192.
      unsent_.erase(0, output_.Write(unsent_, [this] { context_.display.Repaint(); }));
    } catch (const ProgramError& error) {
      if (!error.IsPrinterFault()) throw;
      RecoverPrinterFault(error);
    }
  }
}

bool PrintStream::PollPrintKeys() {
  Display& display = context_.display;
  const auto key = display.PollKey();
  if (key == Key::F10) {
    // Without this, lines of the orders already passed would stay in the buffer for as long as the
    // run is held.
    Flush();
    display.ShowStatusMessage(ContinueHintText);
    display.FlushKeyboard();
    while (display.WaitAnyKey() != Key::F10) {
    }
    ShowPrintHint(display);
  }
  // Esc counts only as the key polled; during a hold it is dropped.
  return key == Key::Esc;
}

void PrintStream::RecoverPrinterFault(const ProgramError& fault) {
  if (TryPrinterAgain(context_.display, context_.common, fault)) return;
  // Emptied before the throw, so that a later `Flush` does not meet the same fault again.
  unsent_.clear();
  throw RunAbandoned();
}

void ShowProcessingStatus(Display& display, std::string_view header) {
  for (const int row : {17, 18, 19}) display.BlankRow(row, Ink::Message);
  display.ShowMessageOnRow(18, "*** PROCESSING STATUS ***", Ink::Message);
  display.Write({20, 1}, header, Ink::Message);
  display.Repaint();
}

}  // namespace mo
