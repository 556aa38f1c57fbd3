#pragma once

#include <chrono>
#include <deque>
#include <optional>

#include "runtime/clock.h"
#include "runtime/screen.h"
#include "runtime/terminal.h"

namespace mo {

/// A screen on a terminal, with its keyboard. The terminal is repainted before every wait, and
/// at most about 30 times a second while a program works.
class Console {
 public:
  /// The clock times the repaints.
  Console(Terminal& terminal, const Clock& clock) : terminal_(terminal), clock_(clock) {}

  Screen screen;

  void Repaint();
  /// Repaints unless that has just been done: cheap enough to call for every record.
  void Refresh();

  Key WaitForKey();
  /// Nothing when no key came in time.
  std::optional<Key> WaitForKey(std::chrono::milliseconds timeout);
  /// A key that is already waiting. Refreshes the terminal.
  std::optional<Key> PollKey();
  /// Whether Esc has been pressed. If not, whatever was typed ahead stays waiting.
  bool EscapePressed();
  /// Keeps what has been typed so far for the program to read, so that `EscapePressed` sees only
  /// what comes after.
  void KeepTypedAhead();
  void FlushKeyboard();
  void Beep() { terminal_.Beep(); }

  /// Shows the screen a last time and leaves the terminal to the next program.
  void HandOver();

 private:
  std::optional<Key> NextKey(Terminal::Timeout timeout);

  Terminal& terminal_;
  const Clock& clock_;
  std::deque<Key> typedAhead_;
  std::chrono::steady_clock::time_point nextRefresh_;
};

}  // namespace mo
