/*
 * Prints insertion lists from records stored in an agency and checks the paper, the panel and the
 * common block left behind. Insertions have to be added before Print, which runs the selection and
 * hands its common block on to the list.
 */
#include "suite/insertion_list.h"

#include "base/insertion_records.h"
#include "calendars/insertion_selection.h"
#include "support/agency.h"

namespace mo::test {
namespace {

using testing::Contains;
using testing::EndsWith;

class InsertionList : public testing::Test {
 protected:
  void Add(std::string_view keyAndDate, std::string_view times, std::string_view rate) {
    auto insertion = FromImage<InsertionRecord>(keyAndDate);
    insertion.AdNumber = "AD-7";
    insertion.AdCaption = "Wake up to winter";
    insertion.Times = times;
    insertion.UnitRate.SetRightAligned(rate);
    agency.Put(insertion);
  }

  Outcome Print() {
    return agency.RunFrom(agency.Run(MakeInsertionSelection, {}, "120127M").common,
                          MakeInsertionList);
  }

  Agency agency;
};

TEST_F(InsertionList, ListsTheGrossWithATotalForEachClient) {
  agency.settings.company = "Finch Advertising";
  agency.settings.printerCodes = {"<1>", "<2>", "<3>"};
  // Client 0020 gets no record here, though an insertion below is for it.
  agency.PutImages("CLIENT", {"0010Harbor Coffee"});
  Add("0010NEWSPAPER   COURDAY 00001010527", "003", "1250.35");
  Add("0010NEWSPAPER   COURSUN 00002020727", "001", "0.10");
  Add("0020MAGAZINE    TRAINWT 00003030027", "999", "9999999999.99");
  const Outcome outcome = Print();

  std::vector<std::string> lines = Lines(agency.printer.paper);
  // Trailing blanks are cut, so the stored page is compared without them.
  for (std::string& line : lines) line.resize(TrimRight(line).size());
  EXPECT_THAT(lines, testing::ElementsAreArray(
                         Lines(ReadFile(SourcePath("tests/suite/pages/insertion_list.txt")))));
  EXPECT_EQ(outcome.next, "VRXROPTS");
  EXPECT_EQ(outcome.common.CommonProgramName, "RUDOMEL1");
  EXPECT_EQ(agency.Images("MOICAA01").size(), 3U);
  // The panel is left with the last insertion printed.
  EXPECT_EQ(TrimRight(RowText(agency.terminal.shown, 21)),
            "                  0020   MAGAZINE       TRAI   NWT    03-00-27");
}

TEST_F(InsertionList, GoesOnToANewPageAndOwnsUpToATotalOutOfRange) {
  for (int number = 1; number <= 53; ++number) {
    Add(Concat("0010NEWSPAPER   COURDAY ", ZeroFilled(number, 5), "010527"), "999",
        "9999999999.99");
  }
  Print();
  const auto lines = Lines(agency.printer.paper);
  // Counted from zero: 60 lines come before the form feed.
  EXPECT_EQ(lines.at(60), "\f");
  // Each insertion's gross, 999 times 9999999999.99 or 9,989,999,999,990.01, still prints; only
  // the sum of all 53, 529,469,999,999,470.53, is out of range, hence exactly one such line.
  EXPECT_THAT(lines, Contains(EndsWith("  OVERFLOW")).Times(1));
}

}  // namespace
}  // namespace mo::test
