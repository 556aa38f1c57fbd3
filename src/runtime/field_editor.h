#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/console.h"

namespace mo {

enum class EditorStatus { Done = 0, Escape = 1, Duplicate = 2, ExitKey = 100 };

/// Where the key that ended an edit leads.
enum class EditorKey { Forward, PreviousField, PreviousRow, Complete, PageDown, PageUp, RestOfRow };

constexpr bool LeadsBackward(EditorKey key) {
  return key == EditorKey::PreviousField || key == EditorKey::PreviousRow ||
         key == EditorKey::PageUp;
}

struct EditorResult {
  EditorStatus status = EditorStatus::Done;
  EditorKey key = EditorKey::Forward;
  Key exitKey = Key::Unknown;  // with `ExitKey`: one of the exit keys, or `HelpKey`
};

/// Asks for help when it is the first key in a field, and is a character after that.
inline constexpr Key HelpKey = CharacterKey('?');

struct EditorSetup {
  Position place;
  Colors colors;
  std::vector<Key> exitKeys;
  bool capitals = false;
  bool number = false;  // the text moves to the left when editing begins
  bool oneKey = false;  // the first character ends the edit
};

/// Edits the text, which keeps its length, on the screen. A character typed as the first key
/// replaces the whole value; later ones overwrite, or insert after Ins.
EditorResult FieldEditor(Console& console, const EditorSetup& setup, std::string& text);

/// The pop-up of a hot key gives a text for the field, if it leaves one. This system has none.
inline std::optional<std::string> HotKeyPopup(Key /*hotKey*/) {
  return std::nullopt;
}

}  // namespace mo
