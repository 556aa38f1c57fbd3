#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

/// The 80 x 25 cells that a program draws into. What falls outside them is dropped.
/// A copy is a saved screen; assigning it back restores it.
class Screen {
 public:
  void Write(Position at, std::string_view text, Colors colors);
  void Fill(Position at, int count, char character, Colors colors);
  void Clear(Colors colors);

  const Cell& At(Position at) const { return cells_.at(at.row - 1).at(at.column - 1); }

  /// Where the cursor shows; it is hidden when it has no place.
  std::optional<Position> Cursor() const { return cursor_; }
  void SetCursor(std::optional<Position> at) { cursor_ = at; }

 private:
  std::array<std::array<Cell, ScreenColumns>, ScreenRows> cells_;
  std::optional<Position> cursor_;
};

}  // namespace mo
