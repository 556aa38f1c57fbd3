/*
 * Puts a drawing off with DrawLate and checks when it is made and what it leaves in the cells and
 * the cursor. A drawing that waits is made by the next operation that draws over it or by reading
 * through Drawn. Where a test checks the count, it does so around those reads, as they can raise
 * it.
 */
#include "runtime/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/text.h"
#include "support/script.h"

namespace mo::test {
namespace {

/// Writes its text at the start of row 3 and leaves the cursor behind it, counting how often it
/// is made.
struct Label {
  std::string text;
  // A pointer, so that copies of the drawing add to the same count; null counts nothing.
  int* made = nullptr;

  void operator()(Screen& screen) const {
    if (made != nullptr) ++*made;
    screen.Write({3, 1}, text, {});
    screen.SetCursor(Position{3, 1 + static_cast<int>(text.size())});
  }
};

/// A drawing of another kind, on row 5.
struct Footnote {
  void operator()(Screen& screen) const { screen.Write({5, 1}, "note", {}); }
};

std::string Row3(Screen& screen) {
  return std::string(TrimRight(RowText(screen.Drawn(), 3)));
}

std::string CursorOf(Screen& screen) {
  const auto cursor = screen.Drawn().Cursor();
  return cursor ? Concat(std::to_string(cursor->row), ",", std::to_string(cursor->column))
                : "hidden";
}

TEST(Screen, AWaitingDrawingIsMadeBeforeWhatIsDrawnOverIt) {
  const struct {
    const char* step;
    std::function<void(Screen&)> draw;
    std::string row, cursor;
  } steps[] = {
      {"write",
       [](Screen& screen) {
         screen.Write({3, 6}, "X", {});
       },
       "late Xine", "3,10"},
      {"fill",
       [](Screen& screen) {
         screen.Fill({3, 1}, 4, '-', {});
       },
       "---- line", "3,10"},
      {"clear", [](Screen& screen) { screen.Clear({}); }, "", "hidden"},
      {"cursor",
       [](Screen& screen) {
         screen.SetCursor(Position{7, 7});
       },
       "late line", "7,7"},
  };
  for (const auto& [step, draw, row, cursor] : steps) {
    SCOPED_TRACE(step);
    Screen screen;
    // Nine characters from column 1 leave the cursor at 3,10, where it stays unless the step moves
    // or hides it.
    screen.DrawLate<Label>(Label{"late line"});
    draw(screen);
    EXPECT_EQ(Row3(screen), row);
    EXPECT_EQ(CursorOf(screen), cursor);
  }
}

TEST(Screen, ASavedScreenKeepsTheDrawingThatWaitedAsItWasThen) {
  int made = 0;
  Screen screen;
  screen.DrawLate<Label>(Label{"saved", &made});
  const Screen saved = screen;
  screen.DrawLate<Label>(Label{"later", &made});
  // Clear makes "later" first. "saved" gave way to it on this screen without being made, so the
  // count is 1.
  screen.Clear({});
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Row3(screen), "");
  Screen copy = saved;
  EXPECT_EQ(Row3(copy), "saved");
  // The saved screen's own drawing still waits, so each copy makes it anew: two more, 3 in all.
  screen = saved;
  EXPECT_EQ(Row3(screen), "saved");
  EXPECT_EQ(made, 3);
}

TEST(Screen, ANewerDrawingTakesThePlaceOfOneOfItsKindAndHasOneOfAnotherMadeFirst) {
  int made = 0;
  Screen screen;
  screen.DrawLate<Label>(Label{"first", &made});
  screen.DrawLate<Label>(Label{"second", &made});
  EXPECT_EQ(made, 0);
  // A Footnote can't replace a Label, so "second" is made now; "first" never was.
  screen.DrawLate<Footnote>();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Row3(screen), "second");
  EXPECT_EQ(TrimRight(RowText(screen.Drawn(), 5)), "note");
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace mo::test
