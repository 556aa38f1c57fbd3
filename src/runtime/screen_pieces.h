#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/console.h"
#include "runtime/error.h"
#include "runtime/keyed_file.h"

// The standard pieces of every program's screen.

namespace mo {

/// Shows the text centred in the 80 columns of the row.
void ShowCenteredLine(Screen& screen, int row, std::string_view text, Colors colors);

struct HeaderTexts {
  std::string_view company;
  std::string_view title;
  std::string_view stationCode;
};

/// Draws rows 1 and 2: the texts, and a rule under them.
void DrawScreenHeader(Screen& screen, const HeaderTexts& texts, Colors colors, Colors rule);

struct Box {
  Position corner;  // top left, on the border
  int height = 0;   // border included
  int width = 0;
};

/// Draws an empty window with a title in its top border and a key line in its bottom one.
void DrawWindow(Screen& screen, const Box& box, std::string_view title, std::string_view keys,
                Colors colors);

/// The width of the lines that `ShowTextWindow` shows.
inline constexpr int TextWindowWidth = 70;

/// Shows the lines in a window in the middle of the screen until a key is pressed, and puts the
/// screen back. Lines that do not fit are reached with the arrow and page keys.
void ShowTextWindow(Console& console, std::string_view title, const std::vector<std::string>& lines,
                    Colors colors);

enum class StandardMessage { ChangedByAnother = 1, GoneOrChanged, NoNextRecord, NoPreviousRecord };

/// Beeps, and shows the message on row 24 until a key is pressed. Row 25 is blank meanwhile, in
/// the colours of `blank`, so that no hint of a field stands under it.
void ShowStandardMessage(Console& console, StandardMessage message, Colors colors, Colors blank);

/// The last call on a keyed file, for the error box.
struct FileCallState {
  std::string FileName;
  FileOp op = FileOp::OpOpen;
  FileStatus status = FileStatus::Done;
  int FileDetailCode = 0;
  bool returned = true;  // false when the call ended in a failure of its own, or has not ended
};

/// Reports the failure in words and numbers, in colours of its own, and waits for a key. The
/// numbers are those of the file call that the failure concerns; there is none for a failure of
/// anything else, such as an amount or the printer.
void ShowErrorBox(Console& console, const ProgramError& error, const FileCallState* call,
                  std::string_view stationCode);

}  // namespace mo
