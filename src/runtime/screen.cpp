/*
 * Draws text and colours into the cell grid, and first makes any drawing that still waits, so that
 * later output lands on top of it. Each public method here therefore goes through MakeLateDrawing
 * before it changes the picture.
 */
#include "runtime/screen.h"

#include <algorithm>
#include <string>
#include <utility>

namespace mo {

void Screen::Write(Position at, std::string_view text, Colors colors) {
  MakeLateDrawing();
  if (at.row < 1 || at.row > ScreenRows) return;
  // Clips at both edges: "ABCD" at column 79 fills 79 and 80, and at column -1 leaves C and D in
  // columns 1 and 2.
  const int first = std::max(at.column, 1);
  const int end = std::min(at.column + static_cast<int>(text.size()), ScreenColumns + 1);
  for (int column = first; column < end; ++column) {
    picture_.cells_[at.row - 1][column - 1] = {text[column - at.column], colors};
  }
}

void Screen::Fill(Position at, int count, char character, Colors colors) {
  // A negative count would turn into a huge string length, so it is taken as 0.
  Write(at, std::string(std::max(count, 0), character), colors);
}

void Screen::Clear(Colors colors) {
  MakeLateDrawing();
  for (auto& row : picture_.cells_) row.fill({' ', colors});
  picture_.cursor_.reset();
}

void Screen::SetCursor(std::optional<Position> at) {
  MakeLateDrawing();
  picture_.cursor_ = at;
}

void Screen::MakeLateDrawing() {
  // Taken out first: the drawing draws into this screen, which has nothing waiting then.
  if (late_) std::exchange(late_, std::nullopt)->Draw(*this);
}

}  // namespace mo
