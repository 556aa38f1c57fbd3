/*
 * Draws the parts that the screens share and runs the ones that wait for a key. The drawing
 * functions change only the Screen they are given, with rows and columns counted from 1. Those
 * that take a Console copy its screen, draw over it, wait, and assign the copy back, so that the
 * caller's picture returns. The error box only composes its lines and leaves drawing, waiting and
 * restoring to the text window.
 */
#include "runtime/screen_pieces.h"

#include <algorithm>
#include <array>

#include "runtime/code_page.h"
#include "runtime/text.h"

namespace mo {
namespace {

constexpr char HorizontalLine = '\xC4';
constexpr Colors ErrorColors{15, 4};
constexpr int TallestTextWindow = 19;

// The width must be at least 2, as the count becomes an unsigned size and a negative one would
// turn enormous.
std::string Border(char left, char middle, char right, int width) {
  return left + std::string(width - 2, middle) + right;
}

// An empty text leaves the border line unbroken. Otherwise a blank on each side sets the text off:
// 8 characters in a box 74 wide take 10 columns and start (74 - 10) / 2 = 32 columns right of the
// corner.
void WriteInBorder(Screen& screen, const Box& box, int row, std::string_view text, Colors colors) {
  if (text.empty()) return;
  const std::string spaced = Concat(" ", text, " ");
  screen.Write({row, box.corner.column + (box.width - static_cast<int>(spaced.size())) / 2}, spaced,
               colors);
}

/// How many lines a key scrolls by; 0 for a key that does not.
int ScrollStep(Key key, int height) {
  switch (key) {
    case Key::Up:
      return -1;
    case Key::Down:
      return 1;
    case Key::PgUp:
      return -height;
    case Key::PgDn:
      return height;
    default:
      return 0;
  }
}

}  // namespace

void ShowCenteredLine(Screen& screen, int row, std::string_view text, Colors colors) {
  // A text of 66 characters gets a margin of 7 and starts in column 8; one wider than the row
  // starts in column 1.
  const int margin = std::max(0, (ScreenColumns - static_cast<int>(text.size())) / 2);
  screen.Write({row, 1 + margin}, text, colors);
}

void DrawScreenHeader(Screen& screen, const HeaderTexts& texts, Colors colors, Colors rule) {
  const std::string station = Concat("Station ", texts.stationCode, " ");
  screen.Fill({1, 1}, ScreenColumns, ' ', colors);
  screen.Write({1, 2}, "Media Orders", colors);
  ShowCenteredLine(screen, 1, texts.title, colors);
  // Ends in the last column: 11 characters start in column 70, and the last of them is the blank
  // behind the code.
  screen.Write({1, ScreenColumns + 1 - static_cast<int>(station.size())}, station, colors);
  screen.Fill({2, 1}, ScreenColumns, HorizontalLine, rule);
  if (!IsBlank(texts.company)) {
    ShowCenteredLine(screen, 2, Concat(" ", Trim(texts.company), " "), rule);
  }
}

void DrawWindow(Screen& screen, const Box& box, std::string_view title, std::string_view keys,
                Colors colors) {
  const auto [top, left] = box.corner;
  const int bottom = top + box.height - 1;
  screen.Write({top, left}, Border('\xDA', HorizontalLine, '\xBF', box.width), colors);
  for (int row = top + 1; row < bottom; ++row) {
    screen.Write({row, left}, Border('\xB3', ' ', '\xB3', box.width), colors);
  }
  screen.Write({bottom, left}, Border('\xC0', HorizontalLine, '\xD9', box.width), colors);
  WriteInBorder(screen, box, top, title, colors);
  WriteInBorder(screen, box, bottom, keys, colors);
  screen.SetCursor(std::nullopt);
}

void ShowTextWindow(Console& console, std::string_view title, const std::vector<std::string>& lines,
                    Colors colors) {
  const Screen saved = console.screen;
  const int count = static_cast<int>(lines.size());
  const int height = std::min(count, TallestTextWindow);
  const bool scrolls = count > height;
  // The tallest window has 19 lines and covers rows 3 to 23; one of 5 lines covers rows 10 to 16.
  // The 4 extra columns are a border and a blank on each side.
  const Box box{{3 + (TallestTextWindow - height) / 2, 4}, height + 2, TextWindowWidth + 4};
  for (int top = 0;;) {
    DrawWindow(console.screen, box, title,
               scrolls ? "<PgUp>/<PgDn>=More   <Esc>=Close" : "Press any key to continue.", colors);
    for (int i = 0; i < height; ++i) {
      console.screen.Write({box.corner.row + 1 + i, box.corner.column + 2},
                           LeftAligned(lines[top + i], TextWindowWidth), colors);
    }
    const int step = ScrollStep(console.WaitForKey(), height);
    if (step == 0 || !scrolls) break;
    // Keeps a full page in view and every index inside the lines: with 30 lines and a height of
    // 19, PgDn from 0 stops at 11, not 19.
    top = std::clamp(top + step, 0, count - height);
  }
  console.screen = saved;
}

void ShowStandardMessage(Console& console, StandardMessage message, Colors colors, Colors blank) {
  constexpr std::array<std::string_view, 4> Texts{
      "Not saved: another station has changed this record.  Press any key.",
      "Not saved: another station has removed or changed this record.  Press any key.",
      "There is no next record.  Press any key.", "There is no previous record.  Press any key."};
  const Screen saved = console.screen;
  console.screen.Fill({24, 1}, ScreenColumns, ' ', colors);
  console.screen.Fill({25, 1}, ScreenColumns, ' ', blank);
  // The enum starts at 1, so the texts must stand in its order.
  ShowCenteredLine(console.screen, 24, Texts.at(static_cast<size_t>(message) - 1), colors);
  console.Beep();
  // A key typed ahead must not dismiss the news that an edit was not saved.
  if (message <= StandardMessage::GoneOrChanged) console.FlushKeyboard();
  console.WaitForKey();
  console.screen = saved;
}

void ShowErrorBox(Console& console, const ProgramError& error, const FileCallState* call,
                  std::string_view stationCode) {
  // The cast lets one function take enums and plain integers alike.
  const auto number = [](auto code) { return std::to_string(static_cast<int>(code)); };
  std::vector<std::string> lines = WrapWords(ScreenTextOf(error.what()), TextWindowWidth);
  lines.insert(lines.begin(), "");
  lines.emplace_back();
  const std::string callNumbers =
      call == nullptr
          ? ""
          : Concat("File ", call->FileName, "   Operation ", number(call->op), "   Status ",
                   number(call->status), "   Detail ", number(call->FileDetailCode), "   ");
  lines.push_back(Concat(callNumbers, "Station ", stationCode));
  lines.emplace_back();
  console.Beep();
  // Must come before the window opens, since a key typed ahead could close it unread.
  console.FlushKeyboard();
  ShowTextWindow(console, "Error " + number(error.Number()), lines, ErrorColors);
}

}  // namespace mo
