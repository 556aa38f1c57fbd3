#pragma once

#include <memory>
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

/// What a wait for another station's lock offers where Esc gives it up and ends the run, as Esc at
/// the print hint does (`Display::EscapeEndsWaits`).
inline constexpr std::string_view TerminateHintText = "Press <Esc> to terminate printing.";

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

/// The panel's counter line, as the screen keeps it until it is made. Its kind is its pattern
/// with the types of its values, so each line of a counter takes the place of the one before.
template <const PrintPattern& Pattern, class... Values>
class CounterLine {
 public:
  CounterLine(Colors colors, const Values&... values) : colors_(colors), values_(values...) {}

  void operator()(Screen& screen) const {
    const std::string line =
        std::apply([](const Values&... each) { return Pattern.Format(each...); }, values_);
    screen.Write({21, 1}, line, colors_);
  }

 private:
  Colors colors_;
  std::tuple<Values...> values_;
};

/// Shows the panel's counter line on row 21: the values in the fields of the pattern. The screen
/// keeps them and makes the line only when it matters (a `LateDrawing`): at most about 30 times
/// a second while a run works, and before every wait, so that the terminal always shows the
/// latest values, for no more than a copy of them at every record.
template <const PrintPattern& Pattern, class... Values>
void ShowCounterLine(Display& display, const Values&... values) {
  display.screen.DrawLate<CounterLine<Pattern, Values...>>(display.ColorsOf(Ink::Message),
                                                           values...);
  display.Refresh();
}

}  // namespace mo
