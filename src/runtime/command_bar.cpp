/*
 * Braces in the bar switch the color and count the commands, and the keys move the selected number
 * round a ring.
 */
#include "runtime/command_bar.h"

namespace mo {

void ShowCommandBar(Screen& screen, std::string_view bar, int selected, Colors colors,
                    Colors highlight) {
  Position at{24, 1};
  int command = 0;
  bool inCommand = false;
  for (const char c : bar) {
    if (c == '{' || c == '}') {
      inCommand = c == '{';
      if (inCommand) ++command;
    } else {
      // Braces take no column: `{A} {B}` fills columns 1 to 3.
      screen.Fill(at, 1, c, inCommand && command == selected ? highlight : colors);
      ++at.column;
    }
  }
}

bool CommandBarKey(Key key, int& selected, int commandCount) {
  switch (key) {
    case Key::Tab:
    case Key::Space:
    case Key::Right:
    case Key::Down:
      // With 3 commands, 3 goes on to 1; `commandCount` must not be 0.
      selected = selected % commandCount + 1;
      return true;
    case Key::ShiftTab:
    case Key::Backspace:
    case Key::Left:
    case Key::Up:
      selected = selected > 1 ? selected - 1 : commandCount;
      return true;
    default:
      return false;
  }
}

}  // namespace mo
