#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "runtime/late_drawing.h"

namespace mo {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;

/// Colour numbers: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey.
/// A foreground is made bright by adding 8, and blinks with 16 more.
struct Colors {
  uint8_t foreground = 7;
  uint8_t background = 0;
  bool operator==(const Colors&) const = default;
};

struct Cell {
  char character = ' ';
  Colors colors;
  bool operator==(const Cell&) const = default;
};

/// Rows and columns count from 1.
struct Position {
  int row = 1;
  int column = 1;
};

/// The 80 x 25 cells and the cursor, as a terminal shows them. Only a screen draws one.
class Picture {
 public:
  const Cell& At(Position at) const { return cells_.at(at.row - 1).at(at.column - 1); }
  /// Where the cursor shows; it is hidden when it has no place.
  std::optional<Position> Cursor() const { return cursor_; }

 private:
  friend class Screen;

  std::array<std::array<Cell, ScreenColumns>, ScreenRows> cells_;
  std::optional<Position> cursor_;
};

/// What a program draws into: a picture, and perhaps a drawing that waits to be made into it.
/// What falls outside the 80 x 25 cells is dropped. A copy is a saved screen, with the drawing
/// that waits in it; assigning it back restores it.
///
/// A drawing that waits is the screen's own. It ends when it is made: just before the screen is
/// drawn into, or read through `Drawn`, or when a drawing of another kind is to wait; or when a
/// newer one of its kind takes its place. So the screen is always as if every drawing had been
/// made at once.
class Screen {
 public:
  void Write(Position at, std::string_view text, Colors colors);
  void Fill(Position at, int count, char character, Colors colors);
  void Clear(Colors colors);
  void SetCursor(std::optional<Position> at);

  /// Keeps a drawing made from the arguments, to be made into the screen when it matters.
  template <ScreenDrawing Drawing, class... Arguments>
  void DrawLate(Arguments&&... arguments) {
    if (late_ && !late_->IsOfKind<Drawing>()) MakeLateDrawing();
    late_.emplace(std::in_place_type<Drawing>, std::forward<Arguments>(arguments)...);
  }

  /// The picture, with the drawing that waited made into it.
  const Picture& Drawn() {
    MakeLateDrawing();
    return picture_;
  }

 private:
  void MakeLateDrawing();

  Picture picture_;
  std::optional<LateDrawing> late_;
};

}  // namespace mo
