/*
 * Draws the shared parts of the screen in the station's colours, asks for Enter or Esc, and
 * reports waits for another station's lock. During a wait the calls come in the order
 * `WaitBegins`, `GoOnWaiting`, `WaitEnded`; they share the saved screen and the words that offer
 * Esc.
 */
#include "base/display.h"

#include <utility>

#include "runtime/screen_pieces.h"

namespace mo {
namespace {

constexpr int BlankLineWidth = 79;

}  // namespace

void Display::Write(Position at, std::string_view text, Ink ink) {
  screen.Write(at, text, ColorsOf(ink));
}

void Display::ShowMessageOnRow(int row, std::string_view text, Ink ink) {
  ShowCenteredLine(screen, row, text, ColorsOf(ink));
}

void Display::ClearScreen() {
  screen.Clear(ColorsOf(Ink::Normal));
}

void Display::BlankRow(int row, Ink ink) {
  screen.Fill({row, 1}, BlankLineWidth, ' ', ColorsOf(ink));
}

void Display::ClearToEndOfRow(Position from) {
  screen.Fill(from, ScreenColumns, ' ', ColorsOf(Ink::Normal));
}

void Display::ClearBelowCursor(Position from) {
  for (; from.row < 24; from = {from.row + 1, 1}) ClearToEndOfRow(from);
  // The last row stops at column 79: from column 10 it blanks 70 cells.
  screen.Fill(from, BlankLineWidth + 1 - from.column, ' ', ColorsOf(Ink::Normal));
}

void Display::ClearStatusLines() {
  ClearToEndOfRow({24, 1});
  ClearToEndOfRow({25, 1});
}

void Display::ShowScreenHeader() {
  ClearScreen();
  ShowScreenHeaderOnly(common_.CommonReportTitle);
}

void Display::ShowScreenHeaderOnly(std::string_view title) {
  DrawScreenHeader(screen, {parameters_.CompanyName, title, parameters_.StationCode},
                   parameters_.HeaderColors,
                   {parameters_.BorderColor, parameters_.NormalColors.background});
}

void Display::ShowStatusMessage(std::string_view text) {
  ClearStatusLines();
  ShowMessageOnRow(25, text, Ink::StatusLine);
}

Key Display::ShowMessageAndWait(std::string_view text, std::string_view detail) {
  ShowStatusMessage(text);
  // Must follow `ShowStatusMessage`, which blanks row 24 as well.
  ShowMessageOnRow(24, detail, Ink::StatusLine);
  FlushKeyboard();
  const Key answer = WaitEnterOrEsc();
  ClearStatusLines();
  return answer;
}

Key Display::WaitEnterOrEsc() {
  // The beep is the loop's step, so it sounds only after a key that was not accepted.
  for (;; Beep()) {
    const Key key = WaitAnyKey();
    if (key == Key::Enter || key == Key::Esc) return key;
  }
}

void Display::WaitBegins(std::string_view file) {
  // An Esc typed before the wait is the program's, to be taken where it looks for one.
  if (!escapeOffer_.empty()) KeepTypedAhead();
  // The copy is taken before the status lines are overwritten, so that `WaitEnded` can bring back
  // what they said.
  beforeWait_ = screen;
  ClearStatusLines();
  ShowMessageOnRow(24,
                   Concat("Another station is writing to the file ", file, ".  Waiting for it..."),
                   Ink::StatusLine);
  ShowMessageOnRow(25, escapeOffer_, Ink::StatusLine);
  screen.SetCursor(std::nullopt);  // nothing is typed into the form meanwhile
  Repaint();
}

bool Display::GoOnWaiting() {
  // Without an offer the keyboard is not even looked at, and the wait cannot be ended by a key.
  if (escapeOffer_.empty()) return true;  // what is typed meanwhile waits for the program
  try {
    return !EscapePressed();
  } catch (const TerminalLost&) {
    return false;  // nobody is there to wait for: the program ends as soon as it looks
  }
}

void Display::WaitEnded() {
  // Taking the copy out leaves none behind, so a stale screen cannot come back after a later call.
  if (beforeWait_) screen = *std::exchange(beforeWait_, std::nullopt);
  Repaint();
}

}  // namespace mo
