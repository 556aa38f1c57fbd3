#include "runtime/screen.h"

#include <algorithm>
#include <string>

namespace mo {

void Screen::Write(Position at, std::string_view text, Colors colors) {
  if (at.row < 1 || at.row > ScreenRows) return;
  const int first = std::max(at.column, 1);
  const int end = std::min(at.column + static_cast<int>(text.size()), ScreenColumns + 1);
  for (int column = first; column < end; ++column) {
    cells_[at.row - 1][column - 1] = {text[column - at.column], colors};
  }
}

void Screen::Fill(Position at, int count, char character, Colors colors) {
  Write(at, std::string(std::max(count, 0), character), colors);
}

void Screen::Clear(Colors colors) {
  for (auto& row : cells_) row.fill({' ', colors});
  cursor_.reset();
}

}  // namespace mo
