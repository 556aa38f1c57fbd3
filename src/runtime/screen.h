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

class Screen;

/// A drawing that a screen makes only when it matters: before anything reads the screen or draws
/// into it. For what changes with every record of a run, such as its counter line, which is then
/// made only as often as the terminal is shown, and still always stands at its latest.
class LateDrawing {
 public:
  virtual void Draw(Screen& screen) = 0;

 protected:
  ~LateDrawing() = default;
};

/// The 80 x 25 cells that a program draws into. What falls outside them is dropped.
/// A copy is a saved screen; assigning it back restores it.
class Screen {
 public:
  Screen() = default;
  Screen(const Screen& other);
  Screen& operator=(const Screen& other);
  ~Screen() = default;

  void Write(Position at, std::string_view text, Colors colors);
  void Fill(Position at, int count, char character, Colors colors);
  void Clear(Colors colors);

  const Cell& At(Position at) const {
    MakeLateDrawing();
    return cells_.at(at.row - 1).at(at.column - 1);
  }

  /// Where the cursor shows; it is hidden when it has no place.
  std::optional<Position> Cursor() const {
    MakeLateDrawing();
    return cursor_;
  }
  void SetCursor(std::optional<Position> at) {
    MakeLateDrawing();
    cursor_ = at;
  }

  /// Has the drawing made as soon as the screen is read or drawn into, as if it were made now; one
  /// that was waiting is made first. The drawing must live until then, or make it itself.
  void DrawLate(LateDrawing& drawing);
  /// Makes the drawing that waits, if any. A copy does not take it along.
  void MakeLateDrawing() const;

 private:
  std::array<std::array<Cell, ScreenColumns>, ScreenRows> cells_;
  std::optional<Position> cursor_;
  mutable LateDrawing* late_ = nullptr;
};

}  // namespace mo
