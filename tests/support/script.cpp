/*
 * Turns the text of a test script into keys and actions, and feeds them to a program through a
 * terminal without a real screen. `Play` flattens a script into a queue that holds single keys and
 * actions in order. The program drives it: a `ReadKey` that gets as far as the queue first runs
 * the actions at its front against the last shown picture, then hands over one key. Actions after
 * the last key run only when `Finish` is called.
 */
#include "support/script.h"

#include <gtest/gtest.h>

#include <map>

#include "runtime/code_page.h"

namespace mo::test {
namespace {

Key KeyNamed(const std::string& name) {
  using enum Key;
  static const std::map<std::string, Key> Names{
      {"Backspace", Backspace}, {"Tab", Tab},   {"Enter", Enter}, {"Esc", Esc},
      {"ShiftTab", ShiftTab},   {"Home", Home}, {"End", End},     {"Up", Up},
      {"Down", Down},           {"Left", Left}, {"Right", Right}, {"ShiftRight", ShiftRight},
      {"PgUp", PgUp},           {"PgDn", PgDn}, {"Ins", Ins},     {"Del", Del},
      {"ShiftF1", ShiftF1}};
  // Function keys are computed, so `Key` must keep them in one unbroken run: "F9" gives F1 + 9 -
  // 1. "ShiftF1" starts with an S and so needs its entry in the table.
  if (name.starts_with('F')) {
    return static_cast<Key>(static_cast<int>(F1) + std::stoi(name.substr(1)) - 1);
  }
  // An unknown name throws `std::out_of_range`.
  return Names.at(name);
}

Action Check(std::source_location where, std::string wanted,
             std::function<bool(const Picture&)> holds) {
  // The failure is reported at `where`, the line of the script that made the check, and does not
  // stop the script. A picture without a cursor is reported as 0,0.
  return [where, wanted = std::move(wanted), holds = std::move(holds)](const Picture& picture) {
    if (holds(picture)) return;
    const Position cursor = picture.Cursor().value_or(Position{0, 0});
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "Wanted " << wanted << " (the cursor is at " << cursor.row << "," << cursor.column
        << ")\n"
        << TextOf(picture);
  };
}

}  // namespace

std::vector<Key> KeysOf(std::string_view text) {
  std::vector<Key> keys;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const size_t end = text.find('}', i);
      keys.push_back(KeyNamed(std::string(text.substr(i + 1, end - i - 1))));
      // The loop's own increment then steps past the closing brace.
      i = end;
    } else {
      keys.push_back(text[i] == '\n' ? Key::Enter : CharacterKey(text[i]));
    }
  }
  return keys;
}

std::string RowText(const Picture& picture, int row) {
  std::string text;
  for (int column = 1; column <= ScreenColumns; ++column)
    text += picture.At({row, column}).character;
  return text;
}

std::string TextOf(const Picture& picture) {
  std::string text;
  for (int row = 1; row <= ScreenRows; ++row) text += ToUtf8(RowText(picture, row)) + '\n';
  return text;
}

Action Shows(std::string text, std::source_location where) {
  return Check(where, "\"" + text + "\"", [=](const Picture& picture) {
    return TextOf(picture).find(text) != std::string::npos;
  });
}

Action Lacks(std::string text, std::source_location where) {
  return Check(where, "no \"" + text + "\"", [=](const Picture& picture) {
    return TextOf(picture).find(text) == std::string::npos;
  });
}

Action ShowsAt(Position at, std::string text, std::source_location where) {
  return Check(where,
               "\"" + text + "\" at " + std::to_string(at.row) + "," + std::to_string(at.column),
               [=](const Picture& picture) {
                 // Cuts the row while it still has one byte for each column; in UTF-8 a character
                 // may take several, and the column would no longer give the offset. Column 1 is
                 // offset 0.
                 return ToUtf8(RowText(picture, at.row).substr(at.column - 1)).starts_with(text);
               });
}

Action CursorAt(Position at, std::source_location where) {
  return Check(where, "the cursor at " + std::to_string(at.row) + "," + std::to_string(at.column),
               [=](const Picture& picture) {
                 const auto cursor = picture.Cursor();
                 return cursor && cursor->row == at.row && cursor->column == at.column;
               });
}

Action Do(std::function<void()> action) {
  return [action = std::move(action)](const Picture&) { action(); };
}

void ScriptedTerminal::Play(const Script& script) {
  steps_.clear();
  for (const Step& step : script) {
    if (const auto* keys = std::get_if<std::string>(&step)) {
      for (const Key key : KeysOf(*keys)) steps_.emplace_back(key);
    } else {
      steps_.emplace_back(std::get<Action>(step));
    }
  }
}

bool ScriptedTerminal::Finish() {
  typedAhead_.clear();
  DoActions();
  return steps_.empty();
}

void ScriptedTerminal::TypeAhead(std::string_view keys) {
  for (const Key key : KeysOf(keys)) typedAhead_.push_back(key);
}

// Keys typed ahead come first. A poll (zero timeout) never touches the script, so it neither runs
// actions nor uses up keys.
std::optional<Key> ScriptedTerminal::ReadKey(Timeout timeout) {
  if (!typedAhead_.empty()) {
    const Key key = typedAhead_.front();
    typedAhead_.pop_front();
    return key;
  }
  if (timeout == std::chrono::milliseconds(0)) return std::nullopt;
  if (timeout && timeoutsToPass > 0) {
    --timeoutsToPass;
    return std::nullopt;
  }
  // Keys that an action types ahead here are found by the next read; this one still returns the
  // script's key.
  DoActions();
  if (steps_.empty()) throw TerminalLost("The program waits for a key after the script's end.");
  // `DoActions` stops only at a key or at the end, so the front holds a `Key` here.
  const Key key = std::get<Key>(steps_.front());
  steps_.pop_front();
  return key;
}

void ScriptedTerminal::DoActions() {
  while (!steps_.empty() && std::holds_alternative<Action>(steps_.front())) {
    // Copied and removed before the call, so the action stays alive and the queue is already past
    // it while it runs.
    const Action action = std::get<Action>(steps_.front());
    steps_.pop_front();
    action(shown);
  }
}

}  // namespace mo::test
