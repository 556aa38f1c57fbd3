/*
 * Checks what the display does while a program waits for a file that another station is writing
 * to. A wait is played by hand with `WaitBegins`, `GoOnWaiting` and `WaitEnded`, in that order,
 * with keys typed ahead on the test terminal. The tests look at the picture shown during the wait,
 * at the screen that comes back, and at which keys are left for the program.
 */
#include "base/display.h"

#include "support/agency.h"

namespace mo::test {
namespace {

/// Every cell, with its colours, and the cursor.
void ExpectSameScreen(const Picture& shown, const Picture& wanted) {
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      ASSERT_EQ(shown.At({row, column}), wanted.At({row, column})) << row << "," << column;
    }
  }
  // Both cursors must be there before their positions are read, so a screen with a hidden cursor
  // cannot pass.
  ASSERT_TRUE(shown.Cursor() && wanted.Cursor());
  EXPECT_EQ(shown.Cursor()->row, wanted.Cursor()->row);
  EXPECT_EQ(shown.Cursor()->column, wanted.Cursor()->column);
}

// The order of the members matters: the context is started from `agency`, and the references below
// refer into those two.
class Waiting : public testing::Test {
 protected:
  Agency agency;
  const std::unique_ptr<Context> context = agency.Start();
  Display& display = context->display;
  const Picture& shown = agency.terminal.shown;
};

TEST_F(Waiting, IsToldOnStatusLinesOfItsOwnAndTheScreenComesBackAfter) {
  display.ShowScreenHeader();
  display.Write({24, 1},
                "    <F9>=Completed   <F10>=Duplicate   <Esc>=Exit   <?>=Help   <PgUp>/<PgDn>");
  display.Write({25, 1}, "         The contract to put this line in.", Ink::Field);
  // The cursor gets a place of its own, so that its return can be checked after the wait has
  // hidden it.
  display.screen.SetCursor(Position{3, 21});
  const Picture before = display.screen.Drawn();

  display.WaitBegins("MOSPOT.DAT");
  // 69 characters, centred in 80 columns.
  EXPECT_EQ(RowText(shown, 24),
            Concat(std::string(5, ' '),
                   "Another station is writing to the file MOSPOT.DAT.  Waiting for it...",
                   std::string(6, ' ')));
  EXPECT_EQ(RowText(shown, 25), std::string(ScreenColumns, ' '));
  EXPECT_FALSE(shown.Cursor());
  // With no key typed, the wait goes on.
  EXPECT_TRUE(display.GoOnWaiting());
  display.WaitEnded();
  ExpectSameScreen(shown, before);
}

TEST_F(Waiting, IsGivenUpByEscOnlyWhereTheProgramLetsIt) {
  // Types some keys before the wait and some during it, then returns whether the wait would go on.
  // Keys that are not dropped stay queued, so each case polls them before the next begins.
  const auto waitWithKeysTyped = [&](std::string_view before, std::string_view meanwhile) {
    agency.terminal.TypeAhead(before);
    display.WaitBegins("APORDERS.DAT");
    agency.terminal.TypeAhead(meanwhile);
    const bool goesOn = display.GoOnWaiting();
    display.WaitEnded();
    return goesOn;
  };
  // Nothing lets Esc end the wait here, so both keys are left for the program in the order typed.
  EXPECT_TRUE(waitWithKeysTyped("", "x{Esc}"));
  EXPECT_EQ(display.PollKey(), CharacterKey('x'));
  EXPECT_EQ(display.PollKey(), Key::Esc);
  {
    // Esc ends waits only while this object lives, which is until the block closes.
    const Display::EscapeEndsWaits escape(display, "Press <Esc> to terminate printing.");
    display.WaitBegins("APORDERS.DAT");
    EXPECT_EQ(RowText(shown, 25), Concat(std::string(23, ' '), "Press <Esc> to terminate printing.",
                                         std::string(23, ' ')));
    display.WaitEnded();
    EXPECT_FALSE(waitWithKeysTyped("", "x{Esc}"));
    EXPECT_EQ(display.PollKey(), std::nullopt);  // what came before Esc is dropped with it
    // Keys typed before the wait are the program's, and so are all but Esc meanwhile.
    EXPECT_TRUE(waitWithKeysTyped("{Esc}", "{F10}"));
    EXPECT_EQ(display.PollKey(), Key::Esc);
    EXPECT_EQ(display.PollKey(), Key::F10);
  }
  // The object is gone, so Esc is an ordinary key again.
  EXPECT_TRUE(waitWithKeysTyped("", "{Esc}"));
  EXPECT_EQ(display.PollKey(), Key::Esc);
}

}  // namespace
}  // namespace mo::test
