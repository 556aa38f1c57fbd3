/*
 * Shows a scrolling list of record codes in a window and returns the one picked. LookupWindow
 * builds a ListView, and Pick then loops: draw, wait for a key, and let the view apply it. The
 * view holds just the rows on show and reads further records as the choice moves past either end;
 * a change to the typed text reloads it from the first match.
 */
#include "runtime/lookup_window.h"

#include <deque>

#include "runtime/screen_pieces.h"
#include "runtime/text.h"

namespace mo {
namespace {

constexpr size_t VisibleRows = 14;
// The two extra rows are the frame: with the corner in row 6, the 14 entries take rows 7 to 20.
constexpr Box Window{{6, 9}, VisibleRows + 2, 64};

/// The visible part of a list: each row is a record's key and name.
class ListView {
 public:
  explicit ListView(const LookupList& list)
      : list_(list), keyLength_(KeyLength(list.file->Layout().keys[0])) {
    Restart();
  }

  bool IsEmpty() const { return rows_.empty(); }
  // Needs a row to be there; Pick asks IsEmpty first.
  std::string ChosenCode() const { return CodeIn(rows_[chosen_]); }

  /// False when the key could do nothing.
  bool Apply(Key key) {
    if (key == Key::Down || key == Key::PgDn) return Move(true, key == Key::Down ? 1 : VisibleRows);
    if (key == Key::Up || key == Key::PgUp) return Move(false, key == Key::Up ? 1 : VisibleRows);
    // Prefix and typed text together never outgrow the key: with a key of 8 and a prefix of 2,
    // typing stops at 6 characters. Home changes no text and just reloads, which puts the choice
    // back on the first row.
    if (key == Key::Backspace && !typed_.empty()) {
      typed_.pop_back();
    } else if (IsPrintable(key) && list_.prefix.size() + typed_.size() < keyLength_) {
      typed_ += CodeOf(Capital(key));
    } else if (key != Key::Home) {
      return false;
    }
    Restart();
    return true;
  }

  void Draw(Screen& screen, Colors colors, Colors highlight) const {
    DrawWindow(screen, Window, typed_.empty() ? "Codes" : "Codes beginning with " + typed_,
               "Type to narrow   <Enter>=Pick   <Esc>=Leave", colors);
    const auto [top, left] = Window.corner;
    if (rows_.empty()) screen.Write({top + 1, left + 2}, "No code begins like that.", colors);
    for (size_t i = 0; i < rows_.size(); ++i) {
      const std::string line =
          Concat(i == chosen_ ? "\x10" : " ", CodeIn(rows_[i]), "  ", rows_[i].substr(keyLength_));
      screen.Write({top + 1 + static_cast<int>(i), left + 1}, LeftAligned(line, Window.width - 2),
                   i == chosen_ ? highlight : colors);
    }
  }

 private:
  std::string CodeIn(const std::string& row) const {
    return row.substr(list_.prefix.size(), keyLength_ - list_.prefix.size());
  }

  // Takes a whole row or just the start of a key as the place to read from. A record that does not
  // begin with the prefix and the typed text counts as the end of the list, in both directions.
  std::optional<std::string> Read(FileOp op, std::string_view from) const {
    const auto record = list_.file->Peek(op, from.substr(0, keyLength_));
    if (!record || !record->starts_with(list_.prefix + typed_)) return std::nullopt;
    return record->substr(0, keyLength_ + list_.nameWidth);
  }

  void Restart() {
    rows_.clear();
    chosen_ = 0;
    for (auto row = Read(FileOp::OpReadGreaterEqual, list_.prefix + typed_);
         row && rows_.size() < VisibleRows; row = Read(FileOp::OpNext, *row)) {
      rows_.push_back(*row);
    }
  }

  // Stops early at the end of the list and still succeeds if it made one step: PgDn with 5 records
  // left moves by 5.
  bool Move(bool down, size_t steps) {
    size_t made = 0;
    while (made < steps && !rows_.empty() && (down ? StepDown() : StepUp())) ++made;
    return made > 0;
  }

  bool StepDown() {
    if (chosen_ + 1 == rows_.size()) {
      const auto row = Read(FileOp::OpNext, rows_.back());
      if (!row) return false;
      rows_.push_back(*row);
    }
    // Only a row just added can make 15. Dropping the first one then leaves the choice at index
    // 13, which is now the new row; otherwise the index itself moves on.
    if (rows_.size() > VisibleRows) {
      rows_.pop_front();
    } else {
      ++chosen_;
    }
    return true;
  }

  bool StepUp() {
    if (chosen_ > 0) {
      --chosen_;
      return true;
    }
    const auto row = Read(FileOp::OpPrevious, rows_.front());
    // The choice stays at index 0, which is now the row put in front; a fifteenth row falls off
    // the bottom.
    if (row) rows_.push_front(*row);
    if (rows_.size() > VisibleRows) rows_.pop_back();
    return row.has_value();
  }

  // Held by reference, so the list must outlive the view.
  const LookupList& list_;
  size_t keyLength_;
  std::string typed_;
  std::deque<std::string> rows_;
  size_t chosen_ = 0;
};

std::optional<std::string> Pick(Console& console, ListView& view, Colors colors, Colors highlight) {
  for (;;) {
    view.Draw(console.screen, colors, highlight);
    const Key key = console.WaitForKey();
    if (key == Key::Esc) return std::nullopt;
    if (key == Key::Enter && !view.IsEmpty()) return view.ChosenCode();
    if (!view.Apply(key)) console.Beep();
  }
}

}  // namespace

std::optional<std::string> LookupWindow(Console& console, const LookupList& list, Colors colors,
                                        Colors highlight) {
  if (list.file != nullptr) {
    // Empty here means that nothing matches even before typing. A list that typing empties later
    // stays open, so that Backspace can widen it again.
    if (ListView view(list); !view.IsEmpty()) {
      const Screen saved = console.screen;
      auto code = Pick(console, view, colors, highlight);
      console.screen = saved;
      return code;
    }
  }
  ShowTextWindow(console, "Codes", {"There is nothing to list for this field."}, colors);
  return std::nullopt;
}

}  // namespace mo
