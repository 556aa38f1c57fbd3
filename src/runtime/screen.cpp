#include "runtime/screen.h"

#include <algorithm>
#include <string>
#include <utility>

namespace mo {

Screen::Screen(const Screen& other) {
  other.MakeLateDrawing();
  cells_ = other.cells_;
  cursor_ = other.cursor_;
}

Screen& Screen::operator=(const Screen& other) {
  MakeLateDrawing();
  other.MakeLateDrawing();
  cells_ = other.cells_;
  cursor_ = other.cursor_;
  return *this;
}

void Screen::Write(Position at, std::string_view text, Colors colors) {
  MakeLateDrawing();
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
  MakeLateDrawing();
  for (auto& row : cells_) row.fill({' ', colors});
  cursor_.reset();
}

void Screen::DrawLate(LateDrawing& drawing) {
  if (late_ != &drawing) MakeLateDrawing();
  late_ = &drawing;
}

void Screen::MakeLateDrawing() const {
  // A screen that is read-only is never given a drawing; one that is given one is drawn into.
  if (late_ != nullptr) std::exchange(late_, nullptr)->Draw(const_cast<Screen&>(*this));
}

}  // namespace mo
