/*
 * Types insertions field by field and checks what the screen makes of them, which values hold the
 * cursor back and how the accepted ones are laid out on file. The fixture supplies two
 * reservations, Courier as number 1 and Trails as number 2; the tests add orders and insertions as
 * they need them. What one reservation's entry shows is spread over several files, so a single
 * script may be checked against insertion, text and campaign records.
 */
#include "codefiles/records.h"
#include "insertion_fixture.h"

namespace mo::test {
namespace {

using testing::ElementsAre;

TEST_F(InsertionEntry, StoresEveryFieldOfANewReservation) {
  // An {Enter} on the empty number asks for a new reservation, whose number 02003 is given only at
  // the save. Afterwards {F10} recalls that number and the cursor goes straight to the date, ready
  // for another insertion of the same reservation.
  Run({"{F1}\n10\nnewspaper\ncour\nsun\n",
       ShowsAt({7, 37}, "Sunday Courier"),
       Shows("The date on which the advertisement runs; day 00 for a monthly issue."),
       "3\n7\n27\n3\n21\n27\n2\n26\n27\nN\n",
       ShowsAt({11, 19}, "03-27"),
       "4\n\nA-1\nWake up\n2x5.50i\n",
       ShowsAt({15, 19}, "2 X 5.5 IN  "),
       "4c\ny\nBack\n3\n1250\n",
       ShowsAt({20, 37}, "Total =     3,750.00"),
       "4\n10\n27\n\n",
       ShowsAt({3, 1},
               " Client=0010  Media type=NEWSPAPER     Vendor=COUR  Publ=SUN   Sp res no=  "),
       ShowsAt({15, 37}, "Vendor bills agency, agency bills client"),
       ShowsAt({16, 37}, "Detail billing"),
       "1\n0\n27\n12\n31\n27\n6 times\n6\nMetro\nNo. 41\nfall\nFall Roast\nCoast\ndark\n\n3\n\n",
       ShowsAt({16, 37}, "Client is not billed."),
       "\nFirst\n\n\n\n\nLast\n",
       Shows("Space reservation number for this insertion=02003.  Press any key."),
       ShowsAt({25, 1}, std::string(ScreenColumns, ' ')),
       " {F10}",
       ShowsAt({3, 19}, "02003"),
       ShowsAt({7, 19}, "SUN"),
       CursorAt({9, 19}),
       "{Esc}{Esc}"});

  const std::string key = "0010NEWSPAPER   COURSUN 02003";
  // The dates stand in the order typed: 030727, 032127, 022627, and then 0427, which is the typed
  // month 4 with the proposed year left as it was. The N typed before that month is stored at the
  // very end.
  EXPECT_THAT(agency.Images("MOINSERT"),
              ElementsAre(Concat(key, "0307270321270226270427A-1    ", LeftAligned("Wake up", 50),
                                 "   2   5.50I4CY", LeftAligned("Back", 45),
                                 "  3      1250.00041027     N")));
  // The new text sorts second, after COURDAY and before client 0020. Day 0 is stored as 00, giving
  // 010027, and First fills five lines of 69 because four of them were left blank. The name Fall
  // Roast is not here but in the campaign file.
  EXPECT_EQ(agency.Images("MOPRTEXT").at(1),
            Concat(key, "0100271231276 times       6Metro          No. 41         FALL",
                   LeftAligned("Coast", 32), "DARK3D", LeftAligned("First", 5 * 69),
                   LeftAligned("Last", 69), "  15.00"));
  EXPECT_THAT(agency.Images("MOCAMP"), testing::Contains(LeftAligned("0010FALLFall Roast", 40)));
}

TEST_F(InsertionEntry, TakesDatesDayFirst) {
  agency.settings.monthFirst = false;
  // The closing date of 21 March is refused because the insertion runs on the 20th. Two steps back
  // to the day and a 1 turn it into 1 March, after which the record must equal the one typed month
  // first.
  Run({"{F1}1\n20\n3\n27\n\n\n\n21\n3\n27\n", CursorAt({10, 25}),
       "{ShiftTab}{ShiftTab}1\n\n\n\n\n\n" + HalfPage + "{F9}{Esc}{Esc}"});
  EXPECT_THAT(agency.Images("MOINSERT"), ElementsAre(ImageOf(Insertion(Courier, "20"))));
}

TEST_F(InsertionEntry, RefusesAFieldAndStaysOnIt) {
  agency.Put(Order(Trails, "00007"));
  agency.Put(Order(Courier, "00008"));
  struct Case {
    std::string keys;
    Position field;
    std::string message;
  };
  const std::string toSpace = "1\n" + March20 + "\n\n";
  const std::string toOrder = "1\n" + March20 + HalfPage;
  // The 27 or 28 before a message is the year just typed, which ties the message to its field. A
  // Thru date equal to the insertion date is refused as well, as 5-10-27 twice shows. Order 7 is
  // on file but belongs to Trails, and revision A cannot be said to replace A. Pressing {F9} must
  // not get past any of these fields.
  for (const auto& [keys, field, message] : std::vector<Case>{
           {"77\n", {3, 19}, "*** Not valid.  Press <?> for help."},
           {"\n10\nTV\nXXXX\n", {6, 19}, "*** Not in file ***"},
           {"\n10\nTV\nCOUR\nNWT\n", {7, 19}, "*** Not in file ***"},
           {"1\n5\n0\n27\n5\n9\n27\n", {9, 41}, "27 Thru date not valid with day 00."},
           {"1\n5\n10\n27\n5\n10\n27\n", {9, 41}, "27 Thru date cannot be earlier."},
           {"1\n5\n10\n27\n6\n2\n27\n", {9, 41}, "27 Dates must have same mo/yr."},
           {"1\n5\n10\n27\n5\n12\n28\n", {9, 41}, "28 Dates must have same mo/yr."},
           {"1\n5\n10\n27\n\n\n\n5\n11\n27\n", {10, 25}, ""},
           {toSpace + "ZZ\n", {15, 19}, "*** Not in file ***"},
           {toSpace + "2 X 5\n", {15, 19}, "*** INVALID SPACE DESCRIPTION ***"},
           {toSpace + "FP\nZZ\n", {16, 19}, "*** Not in file ***"},
           {toOrder + "7\n", {23, 23}, "Cancelled?     Revision"},
           {toOrder + "8\nY\n\nA\n", {23, 75}, "Cancelled? Y   Revision A"},
       }) {
    SCOPED_TRACE(keys);
    Run({"{F1}" + keys, Shows(message), "{F9}", CursorAt(field), "{Esc}{Esc}"});
  }
}

TEST_F(InsertionEntry, TellsOneCharacterCodesFromSizes) {
  agency.Put(FromImage<CodeRecord>("2 Second cover"), SpaceCodeFileName);
  agency.Put(FromImage<CodeRecord>("R Red"), ColorCodeFileName);
  Run({"{F1}1\n" + March20 + "\n\n2\nr\n", ShowsAt({15, 37}, "Second cover"),
       ShowsAt({16, 37}, "Red"), "{Up}{Up}2 5 I\n\nN\n\n\n1{F9}{Esc}" + FindFirst,
       Shows("2 X 5 IN"), Lacks("Second cover"), "{Esc}{Esc}"});
}

TEST_F(InsertionEntry, ListsThePublicationsOfTheVendor) {
  Run({"{F1}\n10\nTV\nCOUR\n{F4}", Shows("Sunday Courier"), Lacks("Northwest Trails"), "{Down}\n",
       ShowsAt({7, 19}, "SUN"), "{Esc}{Esc}"});
}

TEST_F(InsertionEntry, LocksTheKeyInChangeAndOnceThereIsAnOrder) {
  agency.Put(Insertion(Courier, "20"));
  agency.Put(Order(Trails, "00007"));
  // Reservation 1 has no order, so in Add its publication can be reached. Reservation 2 has one,
  // and there {ShiftTab} skips the key and lands on the number. In Change the same happens for
  // reservation 1 even without an order.
  Run({"{F1}1\n{ShiftTab}", CursorAt({7, 19}), "{Esc}{F1}2\n", ShowsAt({23, 31}, "Cancelled?  "),
       "{ShiftTab}", CursorAt({3, 19}), "{Esc}" + FindFirst + "{F2}\n", CursorAt({9, 19}),
       "{ShiftTab}", CursorAt({3, 19}), "{Esc}{Esc}"});
}

TEST_F(InsertionEntry, NeverJumpsOverARefusedKeyField) {
  // The cursor leaves the wrong vendor upwards, which is allowed, but {F9} from above must stop at
  // row 6 again instead of saving.
  Run({"{F1}1\n" + March20 + HalfPage + "{PgDn}{PgUp}" + Times(20, "{Up}") +
           "\n\n\nXXXX{Up}{Up}{Up}{F9}",
       CursorAt({6, 19}), "{Esc}{Esc}"});
  EXPECT_EQ(FirstText().Reservation, Courier);
}

TEST_F(InsertionEntry, SearchesBySpaceAndByTheMarksOfTheOrder) {
  auto sized = Insertion(Courier, "11", "00008");
  sized.Space = FromImage<SpaceParts>("   2    5.5I");
  auto cancelled = Order(Courier, "00008");
  cancelled.CancelFlag.Set(true);
  agency.Put(Order(Courier, "00007"));
  agency.Put(cancelled);
  for (const auto& insertion :
       {Insertion(Courier, "10", "00007"), sized, Insertion(Courier, "12")}) {
    agency.Put(insertion);
  }
  // The second search begins on page 1, so that page 0 is drawn anew for the criteria.
  for (const std::string& search :
       {"{F4}" + Times(19, "\n") + "5.5{F9}", "{PgDn}{F4}" + Times(29, "\n") + "Y{F9}"}) {
    // Both searches find only the 11th, the first by its size and the second by the cancel mark,
    // which is kept in the order record and not in the insertion. {F7} ignores the criteria and
    // goes on to the 12th, which has no order and so shows no mark.
    Run({search, ShowsAt({9, 19}, "03-11-27"), "{F5} ", ShowsAt({9, 19}, "03-11-27"),
         Shows("2 X 5.5 IN"), Shows("Cancelled? Y"), "{F7}", ShowsAt({23, 31}, "Cancelled?  "),
         "{Esc}{Esc}"});
  }
}

}  // namespace
}  // namespace mo::test
