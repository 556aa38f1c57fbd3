/*
 * Prints the broadcast schedule of one client through both steps and checks its lines and page
 * lengths. Stored pages cover the usual sequences; the other cases work out by hand what an
 * unknown sequence, a long run of weeks and an order layout do to the report. The agency's
 * settings and layout record are changed between runs of one case, so the order of the runs
 * matters.
 */
#include "calendars/broadcast_agency.h"
#include "codefiles/records.h"

namespace mo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

/// All of client 0010. `tail` is the layout flag, the amount kind, the months and the screen flag.
std::string Options(std::string_view sequence, std::string_view tail) {
  // The tail has to start at column 25, so the sequence and client are padded to that width.
  return Concat(LeftAligned(Concat(sequence, "0010"), 25), tail);
}

class SchedulePrinting : public testing::Test {
 protected:
  BroadcastAgency agency;
};

TEST_F(SchedulePrinting, PrintsEachSequence) {
  agency.AddMixedBuys();
  EXPECT_THAT(agency.PrintSchedule(Options("M", "NG")),
              ElementsAreArray(ExpectedPages("schedule_by_media.txt")));
  EXPECT_THAT(agency.PrintSchedule(Options("C", "NB020127")),
              ElementsAreArray(ExpectedPages("schedule_by_campaign_billing.txt")));
  agency.settings.monthFirst = false;
  EXPECT_THAT(agency.PrintSchedule(Options("P", "NG010227")),
              ElementsAreArray(ExpectedPages("schedule_by_product_day_first.txt")));
}

// The two products get a page each, as under P, but the product's name is left out. An amount kind
// of X is headed Billing, and the total is 20 spots at 85.00.
TEST_F(SchedulePrinting, AnUnknownSequenceBreaksByProductWithoutNamingIt) {
  agency.Add({{.product = "COLD"}, {.contract = "01002", .product = "DARK"}});
  const auto lines = agency.PrintSchedule(Options("X", "NX"));
  EXPECT_THAT(PageLengths(lines), ElementsAre(10 + 2 + 7 + 2, 10 + 2 + 7 + 6));
  EXPECT_THAT(lines, Not(Contains(HasSubstr("Cold Brew"))));
  EXPECT_THAT(lines, Contains(EndsWith("Spots    Billing")));
  EXPECT_THAT(lines, Contains(EndsWith("Harbor Coffee ***              20     $1,700")));
}

TEST_F(SchedulePrinting, CutsTheMonthsToTwelveAndCountsWide) {
  const Buy year{.weeks = std::string(52, 'Y'), .spots = "693", .rate = "1.00"};
  agency.AddMany(1, 3, year);
  // Eighteen months are cut to twelve. The buy starts on 4 January 2027, so 51 of its 52 weeks
  // fall inside, and 51 * 693 = 35343 spots.
  const auto lines = agency.PrintSchedule(Options("M", "NG180127"));
  EXPECT_THAT(lines, Contains(EndsWith(" 12 Months Beginning Broadcast Month 01/27")));
  // The 52nd week ends on 2 January 2028.
  EXPECT_THAT(lines, Contains(EndsWith("$1  35343    $35,343")).Times(3));
  // Three buys of 35343 spots make 106029, which at 1.00 is also the amount.
  EXPECT_THAT(lines, Contains(EndsWith("Harbor Coffee ***          106029   $106,029")));
}

TEST_F(SchedulePrinting, TheOrderLayoutPlacesPrintedPagesOnly) {
  agency.AddMany(1, 30);
  // Two lines for each buy, and thirteen for the totals.
  const std::vector<size_t> plain{59, 10 + 11 + 13};
  EXPECT_EQ(PageLengths(agency.PrintSchedule(Options("M", "YG"))), plain) << "no layout on file";

  auto layout = FromImage<OrderLayoutRecord>("BCO661056 5");
  layout.CompanyText[0] = "Finch Advertising";
  layout.CompanyText[2] = "Port Alder";
  agency.Put(layout);
  // With the layout on file, the pages stay plain if the layout flag is N or the report goes to
  // the screen.
  EXPECT_EQ(PageLengths(agency.PrintSchedule(Options("M", "NG"))), plain);
  EXPECT_EQ(PageLengths(agency.PrintSchedule(Options("M", "YG      S"))), plain);

  const auto lines = agency.PrintSchedule(Options("M", "YG"));
  // The layout needs more lines at the head of a page, so the same buys and totals now take three
  // pages instead of two.
  EXPECT_THAT(PageLengths(lines), ElementsAre(55, 23 + 28 + 3, 23 + 10));
  const std::string margin(41, ' ');
  // CompanyText[1] was left blank, and the lines on either side of it close up instead of leaving
  // a gap.
  EXPECT_THAT(std::vector(lines.begin() + 9, lines.begin() + 15),
              ElementsAre("", margin + "Finch Advertising", margin + "Port Alder", "", "",
                          HasSubstr("BROADCAST SCHEDULE")));
}

}  // namespace
}  // namespace mo::test
