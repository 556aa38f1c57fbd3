#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/common_block.h"
#include "base/parameter_record.h"
#include "runtime/console.h"

namespace mo {

/// The station's colours, by what they are used for.
enum class Ink { Normal, Field, StatusLine, Message, Editor, Window };

/// The console with the screen and keyboard routines that all programs share.
class Display : public Console {
 public:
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

  /// Says on row 24, from the moment a write begins to wait for another station's lock on the
  /// file, that it waits and for which file; an empty name puts back the screen of before.
  void ShowWaitingFor(std::string_view file);

 private:
  const CommonBlock& common_;
  const ParameterRecord& parameters_;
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
