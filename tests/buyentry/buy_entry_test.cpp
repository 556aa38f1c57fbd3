/*
 * Drives the buy entry program with scripts of keys and screen checks, then reads the stored
 * records to see what a save did. Each test starts from a fresh agency with the sample loaded:
 * four buy lines, two of them under contract 01001, and 01004 as the next number. The key strings
 * at the top are joined in the order of the form's fields, so a script works only while each piece
 * starts where the one before leaves the cursor. Later tests mark orders as printed during an
 * entry, kill the program in the middle of a save or run several at once.
 */
#include "buyentry/buy_entry.h"

#include "base/broadcast_records.h"
#include "codefiles/records.h"
#include "support/agency.h"
#include "support/killed_runs.h"
#include "support/processes.h"

namespace mo::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::Field;

// Positions are a row and then a column, both counted from 1.
constexpr Position SpotsPerWeekPlace{15, 21};
constexpr Position FirstWeekPlace{18, 7};

// Keys, each from where the one before ends.
const std::string NewContract = "{F1}\n10\nradio\nkqlb\nDana\n";
// The daypart code fills in the program and the time period, so the two bare Enters keep "Morning
// drive" and "6-10 AM".
const std::string ToDays = "amd\n\n\n:30\n150\n";
// Two spots on the first day and three on the third make five a week. ShiftRight leaves the row of
// days for the dates.
const std::string ToDates = "2\n\n3{ShiftRight}";
// The start is 6 January 2027 and the end is 19 January, which touches the three weeks that begin
// on the 4th, 11th and 18th.
const std::string ToWeeks = "1\n6\n27\n1\n19\n27\n";

class BuyEntry : public testing::Test {
 protected:
  void SetUp() override { agency.LoadSample(); }

  void Run(const Script& script) { EXPECT_FALSE(agency.Run(MakeBuyEntry, script).failed); }

  std::vector<BuyLineRecord> LinesOf(std::string_view number) const {
    auto lines = agency.All<BuyLineRecord>();
    std::erase_if(lines, [&](const auto& line) { return line.ContractNumber != number; });
    return lines;
  }

  // An unknown number gives a blank record, so a check on its fields fails in the ordinary way.
  ContractTextRecord Contract(std::string_view number) const {
    for (const auto& contract : agency.All<ContractTextRecord>()) {
      if (contract.ContractNumber == number) return contract;
    }
    return {};
  }

  /// The marks as "print, post".
  std::string Marks(std::string_view number) const {
    return Concat(Contract(number).PrintRequestFlag.letter, Contract(number).PostFlag.letter);
  }

  // Leaves the two marks the opposite of "YN", which is what a contract shows once a change has
  // sent it to be printed again.
  void MarkPrinted(std::string_view number) const {
    ContractTextRecord contract = Contract(number);
    contract.PrintedDate = DateField::FromCompact("270112");
    contract.PrintRequestFlag.Set(false);
    contract.PostFlag.Set(true);
    agency.Put(contract);
  }

  // The contract counter is kept in the first order layout record, so the whole record is read and
  // written back with only the number changed.
  void SetCounter(std::string_view number) const {
    OrderLayoutRecord layout = agency.All<OrderLayoutRecord>()[0];
    layout.NextNumber = number;
    agency.Put(layout);
  }

  // Expects exactly one line under 01004 and compares whole images, so a shift of a single column
  // fails. The start and end dates are stored month first, 010627 and 011927, while the week dates
  // are year first, as in 270104. There is room for 52 weeks: 52 flags, a count in two columns and
  // 52 dates of six, which makes 312.
  void ExpectTheTypedBuy() const {
    const std::string weeks =
        LeftAligned("YNY", 52) + "3 " + LeftAligned("270104270111270118", 312);
    ASSERT_EQ(LinesOf("01004").size(), 1);
    EXPECT_EQ(ImageOf(LinesOf("01004")[0]),
              "010040106270119270010RADIO       KQLB0600" + LeftAligned("Morning drive", 30) +
                  LeftAligned("6-10 AM", 20) + ":30        150.002   3            5" + weeks +
                  "AMD " + LeftAligned("Dana", 32) + LeftAligned("Copy A", 60));
    EXPECT_EQ(ImageOf(Contract("01004")),
              "010040010RADIO       KQLBWNTR" + LeftAligned("Coast", 32) + "    D" +
                  LeftAligned("Early", 621) + "      N N   YP 5 " + LeftAligned("Dana", 32));
  }

  const std::string orderPage = "wntr\n\n\nCoast\n\np\n5\n\n\n\nCopy A\n\n\nEarly{F9}";
  Agency agency;
};

TEST_F(BuyEntry, StoresANewContractByteForByteAndRepeatsItsNumber) {
  // Turning the second week off leaves two weeks of five spots, so 10 spots at $150.00 make
  // $1,500.00. The buy entered after F10 goes under the same contract, which is why the counter
  // ends at 01005 and not at 01006.
  Run({NewContract + ToDays + ToDates + ToWeeks,
       ShowsAt({18, 1}, "01-04 Y  01-11 Y  01-18 Y      "), "\nn\n",
       Shows("      $1,500.00 total for 10 spots"), "\n", Shows("Order Information"),
       Shows(" Client=0010  Media type=RADIO         Vendor=KQLB  Contract no=     "), orderPage,
       Shows("Contract number for this buy=01004.  Press any key."),
       ShowsAt({25, 1}, std::string(ScreenColumns, ' ')), " ", Do([&] { ExpectTheTypedBuy(); }),
       "{F10}", Shows("KQLB Radio 98.3"),
       "\n\n\n\n" + ToDays + ToDates + "2\n1\n27\n\n{F9}{Esc}{Esc}"});
  EXPECT_EQ(LinesOf("01004").at(1).EndDate.Compact(), "270201");
  EXPECT_EQ(agency.All<OrderLayoutRecord>()[0].NextNumber, "01005");
}

TEST_F(BuyEntry, StoresTheSameDayFirstAndWithoutMediaBilling) {
  agency.settings.monthFirst = false;
  agency.settings.billing = false;
  remove(agency.Directory() / "MBTYPE.DAT");
  // The dates are typed and shown day first, yet the stored bytes must equal those of the
  // month-first entry.
  Run({NewContract + ToDays + ToDates + "6\n1\n27\n19\n1\n27\n",
       Shows("06-01-27     End date 19-01-27"), Shows("04-01 Y  11-01 Y"), Lacks("Spot radio"),
       "\nn\n\n" + orderPage + " {Esc}{Esc}"});
  ExpectTheTypedBuy();
}

TEST_F(BuyEntry, KeepsTheCursorOnWhatItRefuses) {
  const std::string toDates = NewContract + ToDays + ToDates;
  const std::string toOrderPage = toDates + ToWeeks + "{PgDn}";
  // Each row holds the keys up to and including an entry that cannot stand, and the place where
  // the cursor must then be. In "1\n6\n27\n1" the end date has a month but no day, so the cursor
  // waits on the day.
  const std::vector<std::pair<std::string, Position>> refused{
      {"{F1}77", {3, 21}},
      {"{F1}\n11", {4, 21}},
      {"{F1}\n20\ntv", {5, 21}},
      {"{F1}\n10\ntv\nnone", {6, 21}},
      {NewContract + "new", {9, 21}},
      {NewContract + "new\nLate", {10, 21}},
      {NewContract + ToDays + "1r", {13, 21}},
      {NewContract + ToDays + "r\n2", {13, 45}},
      {NewContract + ToDays + "{ShiftRight}" + ToWeeks, SpotsPerWeekPlace},
      {toDates + "2\n30\n27", {14, 27}},
      {toDates + "1\n6\n27\n1", {14, 46}},
      {toDates + "1\n6\n27\n1\n5\n27", {14, 49}},
      {toDates + ToWeeks + "n\nn\nn", FirstWeekPlace},
      {toOrderPage + "new", {5, 31}},
      {toOrderPage + "\n\n\n\n\n\n\nB\nB", {11, 71}}};
  for (const auto& [keys, place] : refused) {
    SCOPED_TRACE(keys);
    // Saving and turning the page are both tried, since neither may get past the refused field.
    Run({keys + "{F9}", CursorAt(place), "{PgDn}", CursorAt(place), "{Esc}{Esc}"});
  }
  // The sample has four lines, so none of the refused entries was stored.
  EXPECT_EQ(agency.Images("MOSPOT").size(), 4);
}

TEST_F(BuyEntry, RefusesAnEndDateAfterTheFiftySecondWeekAndSaysTheLatest) {
  constexpr Position EndYearPlace{14, 49}, MessagePlace{14, 52};
  // Covers the columns from the message to the last one inclusive, which is why 1 is added.
  const std::string noMessage(ScreenColumns + 1 - MessagePlace.column, ' ');
  // Week 1 of a start on Wednesday 6 January 2027 begins on the 4th: week 52 ends on 2 January.
  const std::string toEnd = NewContract + ToDays + ToDates + "1\n6\n27\n";
  // 3 January 2028 is one day too late. ShiftTab goes back to the day, and 2 is accepted and
  // clears the message. Rows of nine weeks start at row 18, so week 52 is the seventh in row 23,
  // at column 1 + 6 * 9 = 55, and begins on 27 December.
  Run({toEnd + "1\n3\n28\n", CursorAt(EndYearPlace),
       ShowsAt(MessagePlace, "Over 52 weeks: up to 01-02-28"), "{ShiftTab}2\n\n",
       ShowsAt(MessagePlace, noMessage), ShowsAt({23, 55}, "12-27 Y"), "{F9} {Esc}{Esc}"});
  ASSERT_EQ(LinesOf("01004").size(), 1);
  EXPECT_EQ(LinesOf("01004")[0].EndDate.Compact(), "280102");
  EXPECT_EQ(LinesOf("01004")[0].WeekCount, "52");

  agency.settings.monthFirst = false;
  Run({NewContract + ToDays + ToDates + "6\n1\n27\n3\n1\n28\n", CursorAt(EndYearPlace),
       ShowsAt(MessagePlace, "Over 52 weeks: up to 02-01-28"), "{Esc}{Esc}"});
}

TEST_F(BuyEntry, HasAStoredLineThatEndsAfterItsWeeksMendedWhenItIsChanged) {
  // Stored before such end dates were refused: from 4 January 2027 to 16 January 2028.
  BuyLineRecord stored = agency.All<BuyLineRecord>().at(0);
  agency.Erase(stored);
  stored.EndDate = DateField::FromCompact("280116");
  agency.Put(stored);
  // Taken after the line was put back, so the comparisons below show that neither looking at it
  // nor the refused change wrote anything.
  const auto lines = agency.Images("MOSPOT");
  // A search shows the stored date without complaint. The limit is applied only when a change is
  // saved.
  Run({"{F4}{F9}", Shows("End date 01-16-28"), Lacks("Over 52 weeks"),
       Do([&] { EXPECT_EQ(agency.Images("MOSPOT"), lines); }), "{F2}{F9}", CursorAt({14, 49}),
       Shows("Over 52 weeks: up to 01-02-28"),
       Do([&] { EXPECT_EQ(agency.Images("MOSPOT"), lines); }), "{ShiftTab}2\n\n{F9}{Esc}{Esc}"});
  EXPECT_EQ(LinesOf("01001").at(0).EndDate.Compact(), "280102");
}

TEST_F(BuyEntry, ShowsEveryNewLineAsTheFirst) {
  // The reminder stands with the names below it, and each week has its blank flag.
  const Action reminder = ShowsAt({3, 37}, "(Leave blank to assign a new number.)");
  Script newLine{reminder};
  for (int row = 18; row <= 23; ++row) {
    std::string weeks;
    // Five rows of nine weeks and a last row of seven make 52.
    for (int week = 0; week < (row < 23 ? 9 : 7); ++week) weeks += "-----    ";
    // A week takes nine columns: five for the date, a blank, the flag and two blanks. Cutting the
    // last two still leaves the flag of the last week in the check.
    newLine.push_back(ShowsAt({row, 1}, weeks.substr(0, weeks.size() - 2)));
  }
  Script script{reminder, "{F1}"};
  // The blank form is checked before each of these scripts and once more at the end: at first,
  // after a saved buy and after a search has filled the fields.
  for (const Script& after :
       {Script{NewContract + ToDays + ToDates + ToWeeks + "{F9}", Shows("buy=01004"), " "},
        Script{"{Esc}{F4}{F9}", Shows("Morning drive"), reminder, "{Esc}{F1}"}}) {
    script.insert(script.end(), newLine.begin(), newLine.end());
    script.insert(script.end(), after.begin(), after.end());
  }
  script.insert(script.end(), newLine.begin(), newLine.end());
  script.emplace_back("{Esc}{Esc}");
  Run(script);
}

TEST_F(BuyEntry, DayFirstDefaultsOnlyAnEndDateThatIsWhollyBlank) {
  agency.settings.monthFirst = false;
  // A day of 19 with a blank month holds the cursor on the month. Once the day is blanked as well,
  // the end date becomes 4 January, the start of this line.
  Run({"{F4}{F9}{F2}\n\n\n\n\n\n\n\n\n\n{ShiftRight}\n\n\n19\n \n", CursorAt({14, 46}),
       "{ShiftTab} \n\n", Shows("End date 04-01-27"), "{Esc}{Esc}"});
}

TEST_F(BuyEntry, LeavesNoRefusedLetterInAWeekThatIsCutOff) {
  // The x is refused in the third week. Four steps back reach the end day, where 12 shortens the
  // buy to two weeks, so the third flag must be stored blank.
  Run({NewContract + ToDays + ToDates + ToWeeks +
       "\n\nx{ShiftTab}{ShiftTab}{ShiftTab}{ShiftTab}12{F9} {Esc}{Esc}"});
  EXPECT_EQ(ImageOf(LinesOf("01004").at(0).WeekFlags).substr(0, 3), "YY ");
}

TEST_F(BuyEntry, FindsAndDeletesALoadedLineThatHasNoContract) {
  // The number is stored right-aligned in its five columns, and a typed 7 has to find it.
  agency.Put(BuyLineRecord{.ContractNumber = Text<5>("    7")});
  Run({"{F4}7{F9}", Shows("*** Not a valid contract number."), "{F3}y{Esc}"});
  EXPECT_TRUE(LinesOf("    7").empty());
}

TEST_F(BuyEntry, NeverSavesABuyOfNoSpots) {
  // The weekly number was locked before the days became R.
  Run({NewContract + ToDays + "2{ShiftRight}{Up}r{ShiftRight}" + ToWeeks + "{F9}",
       CursorAt(SpotsPerWeekPlace), "7{F9} {Esc}{Esc}"});
  EXPECT_EQ(LinesOf("01004").at(0).SpotsPerWeek, "0007");
  // The only weeks that run are cut off by a new end date.
  Run({NewContract + ToDays + ToDates + ToWeeks + "n{Up}{ShiftRight}{ShiftTab}{ShiftTab}7{F9}",
       CursorAt(FirstWeekPlace), "{Esc}{Esc}"});
}

TEST_F(BuyEntry, KeepsTheWeeklyNumberThatWasTypedForRotatedDays) {
  // Contract 01003 has one line, rotated, with 12 spots a week.
  const std::string toRate = "{F4}1003{F9}{F2}" + std::string(9, '\n');
  std::string backToRate;
  // The weekly number is the 24th field and the rate the 10th, so 14 steps lead back.
  for (int field = 24; field > 10; --field) backToRate += "{ShiftTab}";
  struct Save {
    std::string keys, contract, rate, weekly;
  };
  // The rate is the only thing changed after the weekly number is in place, with and without a
  // visit to the second page. The number must come through each save as it was, 12 or 7.
  for (const auto& [keys, contract, rate, weekly] :
       std::vector<Save>{{toRate + "40{F9}{Esc}{Esc}", "01003", "      40.00", "0012"},
                         {toRate + "41{PgDn}{F9}{Esc}{Esc}", "01003", "      41.00", "0012"},
                         {NewContract + ToDays + "r{ShiftRight}" + ToWeeks + "7" + backToRate +
                              "42{F9} {Esc}{Esc}",
                          "01004", "      42.00", "0007"}}) {
    SCOPED_TRACE(keys);
    Run({keys});
    ASSERT_EQ(LinesOf(contract).size(), 1);
    EXPECT_EQ(LinesOf(contract)[0].SpotRate, rate);
    EXPECT_EQ(LinesOf(contract)[0].SpotsPerWeek, weekly);
  }
  // What the days had added up is no weekly number for rotated days, in a change as in an add.
  Run({"{F4}1001{F9}{F2}" + std::string(10, '\n') + "r\n \n \n \n {F9}",
       CursorAt(SpotsPerWeekPlace), "9{F9}{Esc}{Esc}"});
  EXPECT_EQ(LinesOf("01001").at(0).SpotsPerWeek, "0009");
}

TEST_F(BuyEntry, ResetsTheWeeksOnlyForARealChangeOfTheStartDate) {
  const std::string toStart = "{F2}\n\n\n\n\n\n\n\n\n\n{ShiftRight}";
  // The 13 is refused as a month and the 1 typed over it restores the stored one, so the start is
  // unchanged and the week of 18 January keeps its N. Day 5 instead of 4 is a real change, even
  // within the same week, and turns all six flags to Y.
  Run({"{F4}{F9}" + toStart + "13\n1{F9}", Shows("01-18 N"), toStart + "\n5{F9}{Esc}{Esc}"});
  EXPECT_EQ(ImageOf(LinesOf("01001")[0].WeekFlags).substr(0, 7), "YYYYYY ");
}

TEST_F(BuyEntry, AddsNewCodesAndKeepsEachClientsCampaignsApart) {
  // The campaign and product are first entered for client 0010, and then the client is changed to
  // 20. That client has no WNTR campaign, so the save stops at the campaign's name and asks for
  // one.
  Run({NewContract + "late\nLate show\n11PM\n:30\n9\n" + ToDates + ToWeeks +
           "{PgDn}wntr\n\ntea\nTea{PgUp}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}",
       CursorAt({4, 21}), "20{F9}", CursorAt({5, 31}), "Ours\n\nChai\n\n\n\n\ny{F9} {Esc}{Esc}"});
  EXPECT_THAT(agency.Images("MODAYPRT"),
              Contains(LeftAligned("LATELate show", 34) + LeftAligned("11PM", 20)));
  // The campaign of client 0010 with the same code must keep its old name.
  EXPECT_THAT(agency.Images("MOCAMP"), Contains(LeftAligned("0010WNTRWinter Warm-Up", 40)));
  EXPECT_THAT(agency.Images("MOCAMP"), Contains(LeftAligned("0020WNTROurs", 40)));
  EXPECT_THAT(agency.Images("MOPROD"), Contains(LeftAligned("0020TEA Chai", 40)));
  EXPECT_EQ(Contract("01004").CurrentRevision, "A");

  // Typing another name over a known code renames the stored campaign when the line is saved.
  Run({"{F4}{F9}{F2}{PgDn}\nRenamed{F9}{Esc}{Esc}"});
  EXPECT_THAT(agency.Images("MOCAMP"), Contains(LeftAligned("0010WNTRRenamed", 40)));
}

TEST_F(BuyEntry, CarriesTheHeaderToEveryLineOfTheContractEvenAfterADuplicate) {
  const auto allWith = [](const char* vendor) {
    return Each(Field(&BuyLineRecord::VendorCode, vendor));
  };
  // A new line under an existing contract brings another vendor, and the two stored lines must
  // take it over too.
  Run({"{F1}1001\n\n\nkzfm\n\n" + ToDays + ToDates + ToWeeks + "{F9}{Esc}{Esc}"});
  EXPECT_THAT(LinesOf("01001"), allWith("KZFM"));
  // The same line typed again is refused as a duplicate, so the count stays at three. Its new
  // vendor still reaches every line and the contract record.
  Run({"{F1}1001\n\n\nkvnt\n\n" + ToDays + ToDates + ToWeeks + "{F9}", Shows("already exists"),
       " {Esc}{Esc}"});
  EXPECT_EQ(LinesOf("01001").size(), 3);
  EXPECT_THAT(LinesOf("01001"), allWith("KVNT"));
  EXPECT_EQ(Contract("01001").VendorCode, "KVNT");
}

TEST_F(BuyEntry, KilledWhileCarryingTheHeaderChangesAllTheOtherLinesOrNone) {
  const AllOrNothing carrying{
      .prepare = [](const Agency& fresh) { fresh.LoadSample(); },
      .run =
          [](Agency& fresh) {
            fresh.Run(MakeBuyEntry,
                      {"{F1}1001\n\n\nkzfm\n\n" + ToDays + ToDates + ToWeeks + "{F9}{Esc}{Esc}"});
          },
      // All lines but the one added, which starts on 6 January.
      .records =
          [](const Agency& fresh) {
            auto images = fresh.Images("MOSPOT");
            // The new line is recognised by the start of its image: contract 01001 and then the
            // start date 010627.
            std::erase_if(
                images, [](const std::string& image) { return image.starts_with("01001010627"); });
            return images;
          },
  };
  // The carrying reads the contract's first line and each after it, and rewrites all but the new.
  const auto carried = ExpectAllOrNothingWhenKilled(
      carrying, "MOSPOT", {FileOp::OpReadGreaterEqual, FileOp::OpNext, FileOp::OpRewrite});
  // Without the new line the four of the sample remain. The first two belong to contract 01001 and
  // must carry the new vendor.
  ASSERT_EQ(carried.size(), 4);
  for (int line = 0; line < 2; ++line) {
    EXPECT_EQ(FromImage<BuyLineRecord>(carried[line]).VendorCode, "KZFM");
  }
}

TEST_F(BuyEntry, ACarryCutShortAnywhereIsFinishedByTheChangeMadeAgain) {
  const EntryMadeAgain carrying{
      .prepare = [](const Agency& fresh) { fresh.LoadSample(); },
      .enter =
          [](Agency& fresh, const Action& atSave) {
            // The action stands directly before F9, after all the typing, so that it takes effect
            // at the save.
            fresh.Run(MakeBuyEntry, {"{F4}{F9}{F2}\n\n\nkzfm", atSave, "{F9}{Esc}{Esc}"});
          },
      .files = {"MOSPOT", "MOBCTEXT", "MOPARAMS", "MOCAMP", "MOPROD", "MODAYPRT"},
  };
  // The same change is entered again after each cut, and both lines of contract 01001 must then
  // have the new vendor.
  const auto carried = ExpectEachKilledSaveMendedWhenMadeAgain(carrying).at("MOSPOT");
  for (const int line : {0, 1}) {
    EXPECT_EQ(FromImage<BuyLineRecord>(carried.at(line)).VendorCode, "KZFM");
  }
}

TEST_F(BuyEntry, LocksAPrintedContractAndSendsItToBePrintedAgain) {
  MarkPrinted("01001");
  // Once a contract is printed, the fields between its number and row 8 are locked, so a single
  // Enter passes over them. Cancelling it from the second page marks it to be printed again.
  Run({"{F4}1001{F9}", ShowsAt({3, 37}, "Printed 01-12-27    "), "{F2}\n", CursorAt({8, 21}),
       "{PgDn}\n\n\n\n\n\n\n\ny{F9}", Shows("Printed 01-12-27   ***CANCELLED***"),
       Do([&] { EXPECT_EQ(Marks("01001"), "YN"); }), "{F3}y{Esc}{Esc}"});
  // The delete took one of the two lines, so a printed contract may still lose a line.
  EXPECT_EQ(LinesOf("01001").size(), 1);

  MarkPrinted("01002");
  // This removes the only line of 01002. Its contract record stays and is marked to be printed,
  // although no line is left.
  Run({"{F4}1002{F9}{F3}y{Esc}"});
  EXPECT_EQ(Marks("01002"), "YN");
}

TEST_F(BuyEntry, MovesALineToAnotherContractOrANewOne) {
  MarkPrinted("01001");
  MarkPrinted("01002");
  // The moved line takes the header of the contract it joins, so its media type becomes RADIO. The
  // contract it left and the one it joined both have to be printed again.
  Run({"{F4}1002{F9}{F2}1001{F9}{Esc}"});
  EXPECT_THAT(LinesOf("01001"), Each(Field(&BuyLineRecord::MediaType, "RADIO")));
  EXPECT_EQ(LinesOf("01001").size(), 3);
  EXPECT_EQ(Marks("01001") + Marks("01002"), "YNYN");

  // Blanking the number asks for a new contract. The new vendor goes to 01004 alone, the lines
  // left in 01001 keep KQLB, and the printed date is not copied.
  Run({"{F4}1001{F9}{F2} \n\n\nkvnt{F9}", Shows("this buy=01004"), " {Esc}{Esc}"});
  EXPECT_THAT(LinesOf("01001"), Each(Field(&BuyLineRecord::VendorCode, "KQLB")));
  EXPECT_EQ(Contract("01004").VendorCode, "KVNT");
  EXPECT_EQ(ImageOf(Contract("01004").PrintedDate), "      ");
}

TEST_F(BuyEntry, RefusesASaveWhenTheOrderWasPrintedMeanwhile) {
  const auto lines = agency.Images("MOSPOT");
  // The order is marked as printed after the line was loaded and before it is saved. The save is
  // refused and the contract number is emptied, and only typing the number again lets the same
  // change through.
  Run({"{F4}{F9}{F2}\n\n\n\n\n\n\n\n\n99\n", Do([&] { MarkPrinted("01001"); }), "{F9}",
       Shows("another station has changed"), " ", CursorAt({3, 21}), ShowsAt({3, 21}, "     "),
       Do([&] { EXPECT_EQ(agency.Images("MOSPOT"), lines); }), "1001{F9}{Esc}{Esc}"});
  EXPECT_EQ(LinesOf("01001")[0].SpotRate, "      99.00");
  EXPECT_EQ(Marks("01001"), "YN");
}

TEST_F(BuyEntry, SearchesOnAfterItsHookHasWidenedTheForm) {
  // The search goes on with F5 from either page, and the second page follows each line that is
  // found.
  Run({"{F4}\n\n\n\n\n\n\n\n:30{F9}", Shows("01001"), "{F5}", Shows("01002"), "{PgDn}",
       Shows("Spring Blends"), "{F5}", Shows("Trail Season"), "{Esc}{Esc}"});
}

TEST_F(BuyEntry, NumbersContractsFromTheCounter) {
  const std::string buy = NewContract + ToDays + ToDates + ToWeeks + "{F9}";
  SetCounter("99999");
  // After 99999 the counter starts again at 01000, not at zero.
  Run({buy, Shows("buy=99999"), " {Esc}" + buy, Shows("buy=01000"), " {Esc}{Esc}"});
  // The next number, 01001, is already used by the sample, so the buy is refused and the cursor
  // returns to the contract number.
  Run({buy, Shows("buy=01001"), " ", Shows("already exists"), " ", CursorAt({3, 21}),
       "{Esc}{Esc}"});
  SetCounter("");
  EXPECT_TRUE(agency.Run(MakeBuyEntry, {buy, Shows("Error 246"), " "}).failed);

  SetCounter("05000");
  // Four processes store ten buys each. Every number from 05000 to 05039 must hold exactly one
  // line, so two stations may never draw the same number.
  Script tenBuys(10, buy + " {Esc}");
  tenBuys.emplace_back("{Esc}");
  EXPECT_THAT(InProcesses(4, [&](int) { Run(tenBuys); }), Each(0));
  for (int number = 5000; number < 5040; ++number)
    EXPECT_EQ(LinesOf(ZeroFilled(number, 5)).size(), 1);
}

}  // namespace
}  // namespace mo::test
