/*
 * Checks what a save does to insertions, reservation texts and orders together, above all when a
 * reservation is given a new key or another station writes in between. A new key goes into the
 * text and must also reach the insertions stored under the old one, and a change to an insertion
 * may have to be marked on its order. Rival writes are placed between two keys or just before a
 * chosen file call, and some runs are killed in the middle of the save. The marks of an order are
 * compared as eight characters: post, replaces, cancel, three for the count, print and revision.
 */
#include "codefiles/records.h"
#include "insertion_fixture.h"
#include "support/killed_runs.h"

namespace mo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

const std::string Warning = "You have just removed the last insertion record from order P00007.";
const std::string ChangedByAnother = "another station";
/// From the insertion date, gives the reservation the vendor TRAI and comes back.
const std::string ToTrailhead = "{Up}{Up}TRAI\nNWT\n";
// Stops short of {F9}, so that a test can go on typing or let another station act before the save.
// The entry is the 20th of March under reservation 1, whose key changes from COUR DAY to TRAI NWT.
const std::string AddRekeyed = "{F1}1\n" + ToTrailhead + March20 + HalfPage;
/// Anywhere on page 0: types a market on page 1.
const std::string NewMarket = "{PgDn}" + Times(11, "\n") + "Coast";

TEST_F(InsertionEntry, RekeysAllInsertionsOfTheReservation) {
  for (const char* day : {"10", "11"}) agency.Put(Insertion(Courier, day));
  agency.Put(Insertion(Trails, "12"));
  // Another station changes an insertion just before the re-keying: during it, it would wait.
  agency.Before({FileOp::OpReadGreaterEqual, "MOINSERT"}, [&] {
    // The rate was 100.00. The 7.00 survives only if the re-keying rewrites the record as it then
    // stands on file, not a copy read earlier.
    auto edited = Insertion(Courier, "10");
    edited.UnitRate.SetRightAligned("7.00");
    agency.Put(edited);
  });
  // Passing the number again reads the text again, which must not bring the old commission back.
  Run({AddRekeyed + Times(20, "{Up}") + "{F9}{Esc}{Esc}"});
  EXPECT_THAT(Insertions(),
              ElementsAre("0010NEWSPAPER   TRAINWT 00001 10", "0010NEWSPAPER   TRAINWT 00001 11",
                          "0010NEWSPAPER   TRAINWT 00001 20", "0020MAGAZINE    TRAINWT 00002 12"));
  EXPECT_EQ(Trim(agency.All<InsertionRecord>().front().UnitRate), "7.00");
  EXPECT_EQ(FirstText().Reservation.VendorCode, "TRAI");
  EXPECT_EQ(FirstText().Commission, "15.00");
}

TEST_F(InsertionEntry, KilledWhileRekeyingMovesAllTheInsertionsOrNone) {
  const AllOrNothing rekeying{
      .prepare = PrepareThreeInsertions,
      .run = [](Agency& fresh) { fresh.Run(MakeInsertionEntry, {AddRekeyed + "{F9}{Esc}{Esc}"}); },
      // Those that were there before the save.
      .records =
          [](const Agency& fresh) {
            // The 20th is the insertion being added. Whether it is there says nothing about the
            // other three having moved together, so it is left out of the comparison.
            auto images = fresh.Images("MOINSERT");
            std::erase_if(images, [](const std::string& image) {
              return FromImage<InsertionRecord>(image).InsertionDate.Day == "20";
            });
            return images;
          },
  };
  // The re-keying reads the first insertion left under the old key and rewrites it, until none is.
  const auto moved = ExpectAllOrNothingWhenKilled(rekeying, "MOINSERT",
                                                  {FileOp::OpReadGreaterEqual, FileOp::OpRewrite});
  EXPECT_THAT(moved, ElementsAre(StartsWith("0010NEWSPAPER   TRAINWT 00001031027"),
                                 StartsWith("0010NEWSPAPER   TRAINWT 00001031127"),
                                 StartsWith("0010NEWSPAPER   TRAINWT 00001031227")));
}

TEST_F(InsertionEntry, ARekeyingCutShortAnywhereIsFinishedByTheEntryMadeAgain) {
  const EntryMadeAgain rekeying{
      .prepare = PrepareThreeInsertions,
      // Once the insertion is on file, the user is told so and leaves.
      .enter =
          [](Agency& fresh, const Action& atSave) {
            // If the run was killed after the insertion had been written, the repeated {F9} meets
            // a message and the script needs one more key to leave it. The file is looked at on
            // each entry because this differs from one cut to the next.
            const bool added =
                std::ranges::any_of(fresh.All<InsertionRecord>(),
                                    [](const auto& one) { return one.InsertionDate.Day == "20"; });
            fresh.Run(MakeInsertionEntry,
                      {AddRekeyed, atSave, added ? "{F9} {Esc}{Esc}" : "{F9}{Esc}{Esc}"});
          },
      .files = {"MOINSERT", "MOPRTEXT", "MOIOCTRL", "MOPARAMS", "MOCAMP", "MOPROD"},
  };
  EXPECT_THAT(ExpectEachKilledSaveMendedWhenMadeAgain(rekeying).at("MOINSERT"),
              testing::Each(StartsWith("0010NEWSPAPER   TRAINWT 00001")));
}

TEST_F(InsertionEntry, MovesAnInsertionAndRekeysOnlyTheReservationItJoins) {
  for (const char* day : {"10", "11"}) agency.Put(Insertion(Courier, day));
  agency.Put(Insertion(Trails, "12"));
  // Typing 2 moves the insertion of the 10th to reservation 2, and the key fields then open for
  // that reservation. Its own insertion of the 12th follows to COUR SUN, while the 11th stays
  // behind under reservation 1 with the old key.
  Run({FindFirst + "{F2}2\n{Up}{Up}COUR\nSUN{F9}{Esc}{Esc}"});
  EXPECT_THAT(Insertions(),
              ElementsAre("0010NEWSPAPER   COURDAY 00001 11", "0020MAGAZINE    COURSUN 00002 10",
                          "0020MAGAZINE    COURSUN 00002 12"));
}

TEST_F(InsertionEntry, RefusesARekeyingDuplicateBeforeAnythingIsWritten) {
  for (const char* day : {"10", "20"}) agency.Put(Insertion(Courier, day));
  const auto before = Insertions();
  // The 20th exists under the old key, so after the re-keying it would collide with the new one.
  // This has to be found before the first write, or the text and the campaign NEW would already be
  // on file. After {Esc}, six fields lead to the day, and with 21 the same entry goes through.
  Run({AddRekeyed + Times(11, "\n") + "NEW\nNew campaign{F9}", Shows("Record already exists."),
       Do([&] {
         EXPECT_EQ(Insertions(), before);
         EXPECT_EQ(FirstText().Reservation, Courier);
         EXPECT_EQ(agency.Images("MOCAMP").size(), 3U);
       }),
       "{Esc}" + Times(6, "\n") + "21{F9}{Esc}{Esc}"});
  EXPECT_THAT(Insertions(),
              testing::AllOf(testing::SizeIs(3), testing::Each(testing::HasSubstr("TRAI"))));
  EXPECT_EQ(FirstText().CampaignCode, "NEW");
  EXPECT_EQ(agency.Images("MOCAMP").size(), 4U);
}

TEST_F(InsertionEntry, DoesNotRekeyAReservationThatHasJustBeenReleased) {
  agency.Put(Insertion(Courier, "11"));
  // The order appears after the user was let into the key fields, which it would have locked. The
  // save must notice it at the rewrite of the text and leave text and insertions under the old
  // key, without adding the 20th.
  agency.Before({FileOp::OpRewrite, "MOPRTEXT"}, [&] {
    agency.Put(Order(Courier, "00007"));
    agency.Put(Insertion(Courier, "10", "00007"));
  });
  Run({AddRekeyed + "{F9}", Shows(ChangedByAnother), " {Esc}{Esc}"});
  EXPECT_THAT(Insertions(),
              ElementsAre("0010NEWSPAPER   COURDAY 00001 10", "0010NEWSPAPER   COURDAY 00001 11"));
  EXPECT_EQ(ImageOf(FirstText()), ImageOf(TextFor(Courier)));
}

TEST_F(InsertionEntry, TakesAlongAnInsertionAddedUnderTheOldKeyDuringARekeying) {
  // The 15th is not yet on file when the save begins, so a list of insertions drawn up beforehand
  // would leave it under the old key.
  agency.Put(Insertion(Courier, "10"));
  // Its station has looked at the text before it was re-keyed, so it does not follow it.
  agency.Before({FileOp::OpRewrite, "MOPRTEXT"}, [&] { agency.Put(Insertion(Courier, "15")); });
  Run({AddRekeyed + "{F9}{Esc}{Esc}"});
  EXPECT_THAT(Insertions(),
              ElementsAre("0010NEWSPAPER   TRAINWT 00001 10", "0010NEWSPAPER   TRAINWT 00001 15",
                          "0010NEWSPAPER   TRAINWT 00001 20"));
}

TEST_F(InsertionEntry, FollowsARekeyingAtAnotherStation) {
  ReservationKey sunday = Courier;
  sunday.PublicationCode = "SUN";
  // Only the text moves, which is enough here because the reservation has no insertions yet.
  const auto rekey = [&](const ReservationKey& from, const ReservationKey& to) {
    agency.Erase(TextFor(from));
    agency.Put(TextFor(to));
  };
  // The key changes twice. The script sees the first change when it passes the number again and
  // SUN is shown. The second comes just before the insertion is added, which must then be stored
  // under DAY, the key that the text has by that time.
  agency.Before({FileOp::OpAdd, "MOINSERT"}, [&] { rekey(sunday, Courier); });
  Run({"{F1}1\n" + Times(5, "{Up}"), Do([&] { rekey(Courier, sunday); }), "\n",
       ShowsAt({7, 19}, "SUN"), March20 + HalfPage + "{F9}{Esc}{Esc}"});
  EXPECT_THAT(Insertions(), ElementsAre("0010NEWSPAPER   COURDAY 00001 20"));
}

TEST_F(InsertionEntry, RefusesASaveWhenTheTextIsNoLongerAsItWasRead) {
  agency.Put(Order(Courier, "00007"));
  auto theirs = TextFor(Courier);
  theirs.Market = "Theirs";
  // The text was read when the number was entered, and it is compared again at the save. After the
  // message the form is emptied, so the user starts over from the number, and order 7 keeps its
  // marks because nothing was written.
  Run({"{F1}1\n" + March20 + HalfPage + "7\n", Do([&] { agency.Put(theirs); }), "{F9}",
       Shows(ChangedByAnother), " ", ShowsAt({3, 19}, "     "), CursorAt({3, 19}), "{Esc}{Esc}"});
  EXPECT_THAT(Insertions(), IsEmpty());
  EXPECT_THAT(Marks(), ElementsAre("N N2  N "));
  EXPECT_EQ(FirstText().Market, "Theirs");
}

TEST_F(InsertionEntry, MarksTheOrderOnlyWhenSomethingHasChanged) {
  agency.Put(Order(Courier, "00006"));
  agency.Put(Insertion(Courier, "10", "00007"));
  // A save without a change leaves the order alone, and a new market sets only the print mark.
  // Cancelling also moves the revision on to A by itself. In the last row B is typed as the
  // revision and A as the one it replaces, and both must survive the way back up through the
  // fields.
  for (const auto& [keys, marks] : std::vector<std::pair<std::string, std::string>>{
           {"", "N N2  N "},
           {NewMarket, "N N2  Y "},
           {ToOrderNumber + "\nY", "N Y2  YA"},
           {ToOrderNumber + "\n\nB\nA" + Times(20, "{Up}"), "NAN2  YB"},
       }) {
    // Puts the order back to its released state, so that a row's marks come from that row alone.
    agency.Put(Order(Courier, "00007"));
    Run({FindFirst + "{F2}" + keys + "{F9}{Esc}{Esc}"});
    EXPECT_THAT(Marks(), ElementsAre("N N2  N ", marks)) << keys;
  }
}

TEST_F(InsertionEntry, KeepsTheEditWhenTheOrderWasWrittenMeanwhile) {
  agency.Put(Order(Courier, "00007"));
  agency.Put(Insertion(Courier, "10", "00007"));
  auto theirs = Order(Courier, "00007");
  theirs.PostedBillingCount = "9";
  theirs.CurrentRevision = "C";
  // Unlike a changed text, a changed order does not cost the user the entry. The message is
  // followed by the order's new revision C, nothing has been written yet, and a second {F9} saves
  // the day 11 and the market on top of the other station's count of 9.
  Run({FindFirst + "{F2}\n\n11" + NewMarket, Do([&] { agency.Put(theirs); }), "{F9}",
       Shows(ChangedByAnother), " ", Shows("Revision C"),
       Do([&] { EXPECT_EQ(FirstText().Market, ""); }), "{F9}{Esc}{Esc}"});
  EXPECT_THAT(Marks(), ElementsAre("N N9  YC"));
  EXPECT_THAT(Insertions(), ElementsAre("0010NEWSPAPER   COURDAY 00001 11"));
  EXPECT_EQ(FirstText().Market, "Coast");
}

TEST_F(InsertionEntry, WarnsWhenAnOrderLosesItsLastInsertion) {
  agency.Put(Order(Courier, "00007"));
  for (const char* day : {"10", "11"}) agency.Put(Insertion(Courier, day, "00007"));
  // A posting gets in between, and must not cost the order its marks.
  auto theirs = Order(Courier, "00007");
  theirs.PostedBillingCount = "9";
  // The first deletion leaves another insertion in the order and does not write the order record,
  // so this happens at the second one. The post mark must then be set on the record as it has just
  // been posted, with count 9 and not 2.
  agency.Before({FileOp::OpRewrite, "MOIOCTRL"}, [&] { agency.Put(theirs); });
  Run({FindFirst + "{F3}Y", Lacks(Warning),
       Do([&] { EXPECT_THAT(Marks(), ElementsAre("N N2  N ")); }), "{F3}Y",
       ShowsAt({11, 1}, Warning), ShowsAt({19, 1}, "then you should enter"),
       Do([&] { EXPECT_THAT(Marks(), ElementsAre("Y N9  N ")); }), "{Esc}{Esc}"});
}

TEST_F(InsertionEntry, KnowsTheOrderOfAnInsertionThatWasJustChanged) {
  agency.Put(Order(Courier, "00007"));
  agency.Put(Order(Courier, "00008"));
  agency.Put(Insertion(Courier, "10", "00007"));
  // Moving the only insertion from order 7 to 8 sets the post mark on 7 and the print mark on 8.
  // Clearing the number next must empty 8, not 7, which holds only if the program remembers the
  // order that it has just saved. The deletion at the end concerns no order and leaves the marks
  // as they are.
  Run({FindFirst + "{F2}" + ToOrderNumber + "8{F9}", Shows(Warning), "{Esc}",
       Do([&] { EXPECT_THAT(Marks(), ElementsAre("Y N2  N ", "N N2  Y ")); }),
       "{F2}" + ToOrderNumber + " {F9}", Shows("from order P00008."), "{Esc}{F3}Y{Esc}"});
  EXPECT_THAT(Marks(), ElementsAre("Y N2  N ", "Y N2  N "));
}

TEST_F(InsertionEntry, DoesNotLetAnInsertionTakeItsOrderToAnotherReservation) {
  agency.Put(Order(Courier, "00007"));
  agency.Put(Order(Trails, "00008"));
  agency.Put(Insertion(Courier, "10", "00007"));
  // Order 7 belongs to reservation 1, so the first {F9} stops at the order number. Once it is
  // blank the insertion moves without an order. The order 8 of its new reservation is not taken
  // over, and only 7 is marked.
  Run({FindFirst + "{F2}2{F9}", CursorAt({23, 23}), " {F9}", Shows(Warning), "{Esc}{Esc}{Esc}"});
  EXPECT_THAT(Insertions(), ElementsAre("0020MAGAZINE    TRAINWT 00002 10"));
  EXPECT_THAT(Marks(), ElementsAre("Y N2  N ", "N N2  N "));
}

TEST_F(InsertionEntry, AsksAgainForANumberThatIsTakenAndFailsWithoutACounter) {
  auto layout = agency.All<OrderLayoutRecord>().back();
  // Number 2 is already used by a reservation with another client, media type and vendor, so the
  // number alone makes the collision.
  layout.NextNumber = "00002";
  agency.Put(layout);
  // This blank counter is not stored until the script has seen the refusal and the emptied number.
  // The next {F9} then has no number to give and the run ends as failed.
  layout.NextNumber = "";
  EXPECT_TRUE(
      Run({"{F1}\n10\nTV\nCOUR\n\n" + March20 + HalfPage + "{F9} ", Shows("already exists"), " ",
           ShowsAt({3, 19}, "     "), Do([&] { agency.Put(layout); }), "{F9}", Shows("246"), " "})
          .failed);
  EXPECT_THAT(Insertions(), IsEmpty());
}

TEST(InsertionSample, IsStoredAsTheProgramWouldStoreIt) {
  Agency agency;
  agency.LoadSample();
  const auto insertions = agency.Images("MOINSERT");
  const auto texts = agency.Images("MOPRTEXT");
  // A text is written only when it has changed, so each is given another market and then its own.
  const auto saveEach = [&](const std::function<std::string(const InsertionRecord&)>& market) {
    std::string keys = FindFirst;
    for (const InsertionRecord& insertion : agency.All<InsertionRecord>()) {
      keys += "{F2}{PgDn}" + Times(12, "\n") + market(insertion) + "{F9}{F7}";
    }
    agency.Run(MakeInsertionEntry, {keys + " {Esc}{Esc}"});
  };
  saveEach([](const InsertionRecord& /*insertion*/) { return "Elsewhere"; });
  // Makes sure that the first round really wrote the texts. Otherwise the comparison at the end
  // could hold without the program having stored anything.
  for (const auto& text : agency.All<ReservationTextRecord>()) EXPECT_EQ(text.Market, "Elsewhere");
  saveEach([&](const InsertionRecord& insertion) {
    // The original text is found by its leading key, so the sample must hold a text for each of
    // its insertions. Those that share a text type the same market again.
    const auto own = std::ranges::find_if(texts, [&](const std::string& text) {
      return text.starts_with(ImageOf(insertion.Reservation));
    });
    return std::string(TrimRight(FromImage<ReservationTextRecord>(*own).Market));
  });
  // After both rounds the files must equal the images taken at the start, so a field that the
  // program pads or aligns in another way than the sample would show up here.
  EXPECT_EQ(agency.Images("MOINSERT"), insertions);
  EXPECT_EQ(agency.Images("MOPRTEXT"), texts);
}

}  // namespace
}  // namespace mo::test
