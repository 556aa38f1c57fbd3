#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "base/context.h"
#include "base/print_pattern.h"

// What all printing programs share: the output, the operator's keys and the progress panel.

namespace mo {

/// The name of the station's report file, which the report-display program shows.
std::string ReportFilePath(const Context& context);

void ShowPrintHint(Display& display);

/// Tells the operator that an output failed, with the fault's words above `text`, which names the
/// output and the keys, and says whether Enter asks to try again; Esc asks to stop. The print hint
/// is back after Enter, and painted, for a write that may wait again.
bool TryOutputAgain(Display& display, std::string_view text, const ProgramError& fault);
/// The same for the printer, above the printer-fault text.
bool TryPrinterAgain(Display& display, const CommonBlock& common, const ProgramError& fault);

/// The program's printed output: the printer, or the report file.
///
/// What is written is collected and handed on in blocks. At a printer fault the operator is
/// asked: Enter goes on from the first byte that the printer has not taken, and Esc drops all
/// that is unsent and throws `RunAbandoned`. Any other failure is thrown as it is. The screen is
/// painted before the stream waits for a busy printer.
class PrintStream {
 public:
  enum class Destination { Printer, ReportFile };

  /// Opens the output; an existing report file is emptied.
  PrintStream(Context& context, Destination destination);

  /// Text of the code page, without a line end.
  void Write(std::string_view text);
  void WriteLine(std::string_view text = "");
  /// A printer code, byte for byte and without a line end.
  void WriteCode(std::string_view code);
  /// What ends a run: the third printer code, the first, and a line end.
  void WriteClosingCodes();

  /// Returns once everything written has really been handed on. The stream does not do this at
  /// the end of its life: after a failure, what is unsent is dropped and cannot fail again.
  void Flush();

  /// Looks at the keyboard once and says whether Esc asks to end the run. F10 holds the run here
  /// until F10 is pressed again; every other key is dropped.
  bool PollPrintKeys();

 private:
  void RecoverPrinterFault(const ProgramError& fault);

  Context& context_;
  FileNumber fileNumber_;
  std::unique_ptr<Output> reportFile_;
  Output& output_;
  std::string unsent_;
};

/// Draws the `ProcessingStatusPanel` on rows 17 to 20, with the program's column header.
void ShowProcessingStatus(Display& display, std::string_view header);

/// Writes the panel's counter line on row 21, and lets the terminal catch up.
void ShowCounterLine(Display& display, std::string_view line);

/// The panel's counter line on row 21, for a run that shows it at every record. `Show` keeps the
/// values, and the line is made from them only when the screen is read or drawn into (a
/// `LateDrawing`): at most about 30 times a second while the run works, and at every wait and at
/// the end, so the terminal always shows the latest values.
template <class... Values>
class CounterLine final : LateDrawing {
 public:
  CounterLine(Display& display, const PrintPattern& pattern)
      : display_(display), pattern_(pattern) {}
  CounterLine(const CounterLine&) = delete;
  CounterLine& operator=(const CounterLine&) = delete;
  /// Leaves the latest values drawn.
  ~CounterLine() { display_.screen.MakeLateDrawing(); }

  void Show(const Values&... values) {
    values_.emplace(values...);
    display_.screen.DrawLate(*this);
    display_.Refresh();
  }

 private:
  void Draw(Screen& /*screen*/) override {
    const std::string line = std::apply(
        [this](const Values&... values) { return pattern_.Format(values...); }, *values_);
    display_.Write({21, 1}, line, Ink::Message);
  }

  Display& display_;
  const PrintPattern& pattern_;
  std::optional<std::tuple<Values...>> values_;
};

}  // namespace mo
