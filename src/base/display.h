#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "base/common_block.h"
#include "base/parameter_record.h"
#include "runtime/console.h"
#include "runtime/database.h"

namespace mo {

/// The station's colours, by what they are used for.
enum class Ink { Normal, Field, StatusLine, Message, Editor, Window };

/// The console with the screen and keyboard routines that all programs share.
///
/// It tells of every wait for another station's lock on the two status lines, from the moment it
/// begins, and puts back the screen of before when it ends. Only where the program lets Esc give
/// the wait up does it look at the keyboard meanwhile, and only then does the wait offer a key.
class Display : public Console, public Database::WaitListener {
 public:
  /// While it stands, Esc gives up a wait for another station's lock, and the waiting screen
  /// offers that in the words of `offer` on row 25: the call that waited throws `WaitGivenUp`.
  /// The words must last as long as it.
  class EscapeEndsWaits {
   public:
    EscapeEndsWaits(Display& display, std::string_view offer)
        : display_(display), before_(std::exchange(display.escapeOffer_, offer)) {}
    EscapeEndsWaits(const EscapeEndsWaits&) = delete;
    EscapeEndsWaits& operator=(const EscapeEndsWaits&) = delete;
    ~EscapeEndsWaits() { display_.escapeOffer_ = before_; }

   private:
    Display& display_;
    std::string_view before_;
  };

  Display(Terminal& terminal, const Clock& clock, const CommonBlock& common,
          const ParameterRecord& parameters)
      : Console(terminal, clock), common_(common), parameters_(parameters) {}

  Colors ColorsOf(Ink ink) const;

  void Write(Position at, std::string_view text, Ink ink = Ink::Normal);
  /// Centres the text on the row.
  void ShowMessageOnRow(int row, std::string_view text, Ink ink);

  void ClearScreen();
  /// Writes `BlankLine`: blanks in columns 1 to 79.
  void BlankRow(int row, Ink ink = Ink::Normal);
  void ClearToEndOfRow(Position from);
  /// Blanks everything from there to column 79 of row 24.
  void ClearBelowCursor(Position from);
  /// Blanks rows 24 and 25.
  void ClearStatusLines();

  /// Clears the screen and draws the header with `CommonReportTitle`.
  void ShowScreenHeader();
  void ShowScreenHeaderOnly(std::string_view title);

  /// Centres the text on row 25, with row 24 blank.
  void ShowStatusMessage(std::string_view text);
  /// Shows a status message until Enter or Esc answers it. Keys typed before it do not count.
  /// The detail, if any, is centred on row 24 above it.
  Key ShowMessageAndWait(std::string_view text, std::string_view detail = "");

  Key WaitAnyKey() { return WaitForKey(); }
  /// Beeps at every other key.
  Key WaitEnterOrEsc();

  /// Row 24 says for which file the program waits, and row 25 what Esc does, if anything.
  void WaitBegins(std::string_view file) override;
  bool GoOnWaiting() override;
  void WaitEnded() override;

 private:
  const CommonBlock& common_;
  const ParameterRecord& parameters_;
  std::string_view escapeOffer_;  // empty while Esc does not end a wait
  std::optional<Screen> beforeWait_;
};

// In the header, so that the counter line that a run shows for every record gets its colours
// without a call.
inline Colors Display::ColorsOf(Ink ink) const {
  const auto editorPair = [&](size_t first) {
    return Colors{static_cast<uint8_t>(common_.CommonEditorColors[first]),
                  static_cast<uint8_t>(common_.CommonEditorColors[first + 1])};
  };
  switch (ink) {
    case Ink::Field:
      return parameters_.FieldColors;
    case Ink::StatusLine:
      return parameters_.StatusLineColors;
    case Ink::Message:
      return parameters_.MessageColors;
    case Ink::Editor:
      return editorPair(0);
    case Ink::Window:
      return editorPair(2);
    case Ink::Normal:
      break;
  }
  return parameters_.NormalColors;
}

}  // namespace mo
