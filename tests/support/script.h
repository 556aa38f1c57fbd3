#pragma once

#include <deque>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/terminal.h"

namespace mo::test {

/// Keys written as text. A line end is Enter; other keys stand in braces under their names in
/// `Key`: "0001\n{F9}{Esc}".
std::vector<Key> KeysOf(std::string_view text);

/// Something to do or to check when the program next waits for a key.
using Action = std::function<void(const Picture&)>;

/// Keys to type, one for each wait of the program, or an action between them.
using Step = std::variant<std::string, Action>;
using Script = std::vector<Step>;

std::string RowText(const Picture& picture, int row);
/// The screen's rows in UTF-8, each with a line end.
std::string TextOf(const Picture& picture);

Action Shows(std::string text, std::source_location where = std::source_location::current());
Action Lacks(std::string text, std::source_location where = std::source_location::current());
Action ShowsAt(Position at, std::string text,
               std::source_location where = std::source_location::current());
Action CursorAt(Position at, std::source_location where = std::source_location::current());
Action Do(std::function<void()> action);

/// A terminal that plays a script. It hangs up when a program waits after the script's end.
class ScriptedTerminal final : public Terminal {
 public:
  void Play(const Script& script);
  /// Does the actions at the end of the script. False when keys were left over.
  bool Finish();
  /// Keys pressed while the program works: a poll finds them, and a flush drops them.
  void TypeAhead(std::string_view keys);

  void Show(const Picture& picture) override {
    shown = picture;
    if (watchShown) watchShown(picture);
  }
  std::optional<Key> ReadKey(Timeout timeout) override;
  void Beep() override { ++beeps; }

  Picture shown;
  std::function<void(const Picture&)> watchShown;  // told of each screen as it is shown
  int beeps = 0;
  int timeoutsToPass = 0;  // so many of the next waits with a time limit run out

 private:
  void DoActions();

  std::deque<std::variant<Key, Action>> steps_;
  std::deque<Key> typedAhead_;
};

}  // namespace mo::test
