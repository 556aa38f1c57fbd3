/*
 * Prints the broadcast calendar through both steps and compares the lines with stored pages or
 * with totals worked out by hand. The cases also pin down where a page breaks, how large amounts
 * fit their cells and how often the code files are read. The options hold month count, first
 * month, sequence, amount kind and column rule in nine characters, with client entries of 24
 * characters behind them.
 */
#include <map>

#include "calendars/broadcast_agency.h"

namespace mo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::StartsWith;

class CalendarPrinting : public testing::Test {
 protected:
  BroadcastAgency agency;
};

TEST_F(CalendarPrinting, PrintsEachSequence) {
  agency.AddMixedBuys();
  EXPECT_THAT(agency.PrintCalendar("020127MB\xB3"),
              ElementsAreArray(ExpectedPages("calendar_by_media_billing.txt")));
  EXPECT_THAT(agency.PrintCalendar("020127C |0010"),
              ElementsAreArray(ExpectedPages("calendar_by_campaign.txt")));
  EXPECT_THAT(agency.PrintCalendar("010227P &0010"),
              ElementsAreArray(ExpectedPages("calendar_by_product.txt")));
}

TEST_F(CalendarPrinting, EachEntryHasItsOwnPageAndClientTotal) {
  agency.Add({{}});
  // The second entry starts at 9 + 24 = 33. Both name the same client, so the one buy, 10 spots at
  // 85.00, is printed and totalled twice.
  const auto lines = agency.PrintCalendar(LeftAligned("010127M |0010", 33) + "0010");
  EXPECT_THAT(lines, Contains("Client                        $850|    850|").Times(2));
  EXPECT_THAT(PageLengths(lines), ElementsAre(22, 22));
}

TEST_F(CalendarPrinting, BreaksThePageBeforeABuyOrATotalThatWouldPassLine60) {
  // Nine lines of page heading, two of media heading, and six for each buy.
  agency.AddMany(1, 8);
  // 9 + 2 + 8 * 6 = 59. The five lines of totals would run to 64, so they move together under a
  // new page heading.
  EXPECT_THAT(PageLengths(agency.PrintCalendar("010127M |")), ElementsAre(59, 9 + 5));
  agency.AddMany(9, 1);
  EXPECT_THAT(PageLengths(agency.PrintCalendar("010127M |")), ElementsAre(59, 9 + 6 + 5));
}

TEST_F(CalendarPrinting, TheLinesOfABreakCountInEverySequence) {
  // The last buy would end on line 60 or before, if the blank line and the rule did not count.
  agency.AddMany(1, 3, {.campaign = "A", .product = "A"});
  agency.AddMany(4, 3, {.mediaType = "TV", .campaign = "B", .product = "B"});
  EXPECT_THAT(PageLengths(agency.PrintCalendar("010127C |")), ElementsAre(55, 9 + 6 + 9));
  EXPECT_THAT(PageLengths(agency.PrintCalendar("010127P |")), ElementsAre(55, 9 + 6 + 9));
}

TEST_F(CalendarPrinting, KeepsItsColumnsWithTheLargestCountsAndTwelveMonths) {
  // 52 weeks of 693 spots make 36036, which at 360.75 come to $12,999,987.
  agency.Add(
      {{.start = "261228", .weeks = std::string(52, 'Y'), .spots = "693", .rate = "360.75"}});
  const auto lines = agency.PrintCalendar("150127M |");
  EXPECT_THAT(lines, Contains(EndsWith(" Oct 27  Nov 27  Dec 27")));
  EXPECT_THAT(lines, Contains("   Order 01001 36036x  $12,999,987| 5:693 |       |       |       |"
                              " 5:693 |       |       | 5:693 |       | 5:693 |       |       |"));
  // January's five weeks come to 1,249,998.75, which rounds to seven digits and loses its commas
  // to fit the cell. February's four come to 999,999, which just fits with its comma.
  EXPECT_THAT(lines, Contains(StartsWith("Client                 $12,999,987|1249999|999,999|")));

  // Fifty cents bring February to 999,999.50, which rounds up to seven digits.
  agency.Add({{.contract = "01002", .start = "270201", .spots = "1", .rate = "0.50"}});
  EXPECT_THAT(agency.PrintCalendar("010227M |"),
              Contains("Client                  $1,000,000|1000000|"));

  // A count too wide for its cell pushes the cells behind it on.
  agency.Add({{.contract = "01003", .start = "270201", .spots = "-999", .rate = "1"}});
  EXPECT_THAT(agency.PrintCalendar("030127M |"), Contains(EndsWith("|       | 1:-999 |       |")));
}

TEST_F(CalendarPrinting, WithoutMediaBillingTheNetIsBilled) {
  agency.settings.billing = false;
  agency.Add({{.rate = "100.00"}});
  // With the index gone, the report has to get by without the media file and still bill 850 on a
  // gross of 1,000.
  std::filesystem::remove(agency.Directory() / "MBTYPE.IDX");
  EXPECT_THAT(agency.PrintCalendar("010127MB|"),
              Contains("                              $850|    850|"));
}

TEST_F(CalendarPrinting, ReadsANameOnlyWhenItsCodeChanges) {
  // Only the media type changes within the six buys, so it alone is read twice by key. Vendor KXXX
  // is not on file, and a failed search must not be repeated for the next buy.
  agency.AddMany(1, 3, {.vendor = "KXXX", .campaign = "WNTR", .product = "GONE"});
  agency.AddMany(4, 3,
                 {.mediaType = "TV", .vendor = "KXXX", .campaign = "WNTR", .product = "GONE"});
  std::map<std::string, int> reads;
  agency.watchFileCall = [&](const FileCallState& call) {
    using enum FileOp;
    if (call.op == OpReadKey || call.op == OpReadGreaterEqual || call.op == OpNext) {
      ++reads[call.FileName];
    }
  };
  agency.PrintCalendar("010127CB|");
  EXPECT_EQ(reads["MBTYPE"], 2);
  for (const char* name : {"CLIENT", "MOCAMP", "MOPROD"}) EXPECT_EQ(reads[name], 1);
  EXPECT_EQ(reads["ADVENDOR"], 2);  // KQLB and KZFM, read through once
}

}  // namespace
}  // namespace mo::test
