/*
 * Runs the key loop for one field: draw the text, place the cursor, wait for a key, then end the
 * edit or change the text. Exit keys are tested first, then the keys in `EndingOf`, and what
 * remains goes to `EditLine`. `EditLine` changes the caller's string in place, so edits made
 * before Esc are still in it when the editor returns.
 */
#include "runtime/field_editor.h"

#include <algorithm>

#include "runtime/text.h"

namespace mo {
namespace {

std::optional<EditorResult> EndingOf(Key key) {
  const auto done = [](EditorKey to) { return EditorResult{EditorStatus::Done, to}; };
  switch (key) {
    case Key::Enter:
    case Key::Tab:
    case Key::Down:
      return done(EditorKey::Forward);
    case Key::ShiftTab:
      return done(EditorKey::PreviousField);
    case Key::Up:
      return done(EditorKey::PreviousRow);
    case Key::F9:
      return done(EditorKey::Complete);
    case Key::PgDn:
      return done(EditorKey::PageDown);
    case Key::PgUp:
      return done(EditorKey::PageUp);
    case Key::ShiftRight:
      return done(EditorKey::RestOfRow);
    case Key::F10:
      return EditorResult{EditorStatus::Duplicate};
    case Key::Esc:
      return EditorResult{EditorStatus::Escape};
    default:
      return std::nullopt;
  }
}

/// A text of fixed length with a cursor, which may stand just behind it.
class EditLine {
 public:
  EditLine(std::string& text, bool number) : text_(text), number_(number) {}

  size_t Cursor() const { return cursor_; }
  bool Touched() const { return touched_; }

  /// False when the key could do nothing.
  bool Apply(Key key) {
    // Keys that end the edit never get here, so a number left at once with Enter keeps its
    // alignment.
    if (!touched_ && number_) text_ = LeftAligned(TrimLeft(text_), text_.size());
    if (!touched_ && IsPrintable(key)) text_.assign(text_.size(), ' ');
    // Backspace as the first key starts behind the last character, so "ABC  " becomes "AB   ".
    if (!touched_ && key == Key::Backspace) cursor_ = TrimRight(text_).size();
    const bool done = IsPrintable(key) ? Put(CodeOf(key)) : Command(key);
    // A refused key does not count as a touch, so the next character still replaces the whole
    // value.
    touched_ = touched_ || done;
    return done;
  }

 private:
  bool Put(char c) {
    // Inserting pushes the last character out, so it is refused unless that character is a blank.
    if (cursor_ == text_.size() || (inserting_ && text_.back() != ' ')) return false;
    if (inserting_) text_.insert(cursor_, 1, ' ').pop_back();
    text_[cursor_++] = c;
    return true;
  }

  bool Command(Key key) {
    switch (key) {
      case Key::Left:
        return cursor_ > 0 && MoveTo(cursor_ - 1);
      case Key::Right:
        return cursor_ < text_.size() && MoveTo(cursor_ + 1);
      case Key::Home:
        return MoveTo(0);
      case Key::End:
        return MoveTo(TrimRight(text_).size());
      case Key::Backspace:
        // `MoveTo` always returns true, so `Erase` follows it and works at the new cursor
        // position.
        return cursor_ > 0 && MoveTo(cursor_ - 1) && Erase();
      case Key::Del:
        return cursor_ < text_.size() && Erase();
      case Key::Ins:
        // Ins counts as a touch, so pressed first it keeps the old value and the next character is
        // inserted into it.
        inserting_ = !inserting_;
        return true;
      default:
        return false;
    }
  }

  bool MoveTo(size_t cursor) {
    cursor_ = cursor;
    return true;
  }

  bool Erase() {
    text_.erase(cursor_, 1).push_back(' ');
    return true;
  }

  std::string& text_;
  bool number_;
  size_t cursor_ = 0;
  bool touched_ = false;
  bool inserting_ = false;
};

EditorResult Edit(Console& console, const EditorSetup& setup, std::string& text) {
  for (EditLine line(text, setup.number);;) {
    console.screen.Write(setup.place, text, setup.colors);
    console.screen.SetCursor(
        Position{setup.place.row, setup.place.column + static_cast<int>(line.Cursor())});
    Key key = console.WaitForKey();
    // Because this comes before `EndingOf`, a key listed in `exitKeys` loses its usual meaning:
    // F10 in the list gives `ExitKey`, not `Duplicate`.
    if ((key == HelpKey && !line.Touched()) || std::ranges::count(setup.exitKeys, key) > 0) {
      return {EditorStatus::ExitKey, EditorKey::Forward, key};
    }
    if (const auto ending = EndingOf(key)) return *ending;
    if (setup.capitals) key = Capital(key);
    if (!line.Apply(key)) console.Beep();
    if (setup.oneKey && IsPrintable(key)) return {};
  }
}

}  // namespace

// `Edit` returns from several places; resetting the cursor here covers them all.
EditorResult FieldEditor(Console& console, const EditorSetup& setup, std::string& text) {
  const EditorResult result = Edit(console, setup, text);
  console.screen.SetCursor(std::nullopt);
  return result;
}

}  // namespace mo
