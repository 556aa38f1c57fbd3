/*
 * Runs the selection step of the insertion calendar and reads back the work file MOICAA01. An
 * insertion is joined with the codes of its reservation, checked against its order's control
 * record and given a running number. The fixture puts campaign and product on file for one
 * reservation, which lets the cases tell coded insertions from uncoded ones.
 */
#include "calendars/insertion_selection.h"

#include "calendars/report_options.h"
#include "calendars/work_records.h"
#include "support/agency.h"

namespace mo::test {
namespace {

using testing::ElementsAre;

// Client, media type in twelve places, two codes of four places and a five-digit number. The same
// text opens the reservation, insertion and order control images, which is what ties those records
// together.
constexpr std::string_view Daily = "0010NEWSPAPER   COURDAY 00001";
constexpr std::string_view Sunday = "0010NEWSPAPER   COURSUN 00002";
constexpr std::string_view Magazine = "0020MAGAZINE    TRAINWT 00003";

class InsertionSelection : public testing::Test {
 protected:
  InsertionSelection() {
    auto text = FromImage<ReservationTextRecord>(Daily);
    text.CampaignCode = "WNTR";
    text.ProductCode = "DARK";
    agency.Put(text);
  }

  // The date is MMDDYY, as the record stores it, and a blank order number means no order.
  void Add(std::string_view reservation, std::string_view date, std::string_view order = "") {
    auto insertion = FromImage<InsertionRecord>(Concat(reservation, date));
    insertion.InsertionOrderNumber = order;
    agency.Put(insertion);
  }

  std::vector<std::string> Select(std::string_view options) {
    EXPECT_EQ(agency.Run(MakeInsertionSelection, {}, options).next, "RUDOMEL2");
    std::vector<std::string> selected;
    for (const auto& work : agency.All<InsertionWorkRecord>("MOICAA01")) {
      selected.push_back(Concat(work.EntryNumber, " ", work.PublicationCode,
                                ImageOf(work.InsertionDate), " ", work.InsertionRunNumber));
    }
    return selected;
  }

  Agency agency;
};

TEST_F(InsertionSelection, CopiesTheInsertionWithTheCodesOfItsReservation) {
  const std::string ad = LeftAligned("AD-7   Wake up to winter", 57) + "   3  10.50I4CY";
  agency.PutImages("MOINSERT", {Concat(Daily, "0105270109271228260227", ad,
                                       LeftAligned("Front page", 45), "002      1250.00")});
  // Day-first dates change the screen, which shows 05-01-27, while the work record keeps 010527.
  agency.settings.monthFirst = false;
  agency.Run(MakeInsertionSelection,
             {Shows("Prepare to Print an Insertion Calendar"),
              ShowsAt({21, 19}, "0010   NEWSPAPER      COUR   DAY    05-01-27")},
             "010127P");
  // The insertion's "Front page" text and the 0227 behind its dates are not carried over; the
  // running number 00001 goes in between the two later dates.
  EXPECT_THAT(agency.Images("MOICAA01"),
              ElementsAre(Concat("DARKWNTR  0010NEWSPAPER   COURDAY 00001010527WNTRDARK", ad,
                                 "002      1250.00", "010927", "00001", "122826")));
}

// These are calendar months, not broadcast months: 31 October 2026 is left out although its
// broadcast week ends on 1 November. A day of 00 still counts for its month. Orders are looked up
// by number, and one without a control record is not taken as cancelled.
TEST_F(InsertionSelection, TakesCalendarMonthsAndLeavesOutCancelledOrders) {
  auto cancelled = FromImage<OrderControlRecord>(Concat(Daily, "00500"));
  cancelled.CancelFlag.Set(true);
  agency.Put(cancelled);
  Add(Daily, "103126");
  Add(Daily, "110026");
  Add(Daily, "110226", "00500");
  Add(Daily, "110326");
  Add(Daily, "110426", "00500");
  Add(Daily, "110526", "00501");  // an order without a control record
  Add(Daily, "013127");
  Add(Daily, "020127");
  Add(Sunday, "013127");
  // Cancelled insertions use up no number, so 3 November is the second. The count starts again in
  // January, and SUN has a count of its own.
  EXPECT_THAT(Select("031126M"),
              ElementsAre("   DAY 110026 00001", "   DAY 110326 00002", "   DAY 110526 00003",
                          "   DAY 013127 00001", "   SUN 013127 00001"));
  // Fourteen months from February 2026 are cut to twelve, which end with January 2027.
  EXPECT_THAT(Select("140226M"), testing::Not(testing::Contains("   DAY 020127 00001")));

  const Outcome none =
      agency.Run(MakeInsertionSelection, {Shows("No records selected."), "\n"}, "001126M");
  EXPECT_EQ(none.next, "VRXROPTS");
  EXPECT_EQ(none.common.CommonProgramName, "RUDOMEL1");
}

// DAY is 00001 under entry 2 and goes on to 00002 under entry 3, since a new entry does not
// restart the count. SUN comes first in entry 3 because its reservation has no campaign and blanks
// sort ahead of WNTR.
TEST_F(InsertionSelection, TheRunningNumberCarriesOverFromEntryToEntry) {
  Add(Daily, "010527");
  Add(Sunday, "011027");
  Add(Magazine, "010027");
  auto options = FromImage<CalendarOptions>("010127C");
  options.Entries[0] = FromImage<SelectionEntry>("0020");
  options.Entries[2] = FromImage<SelectionEntry>("0010            WNTR");
  options.Entries[3] = FromImage<SelectionEntry>("0010NEWSPAPER");
  EXPECT_THAT(Select(ImageOf(options)), ElementsAre(" 1 NWT 010027 00001", " 2 DAY 010527 00001",
                                                    " 3 SUN 011027 00001", " 3 DAY 010527 00002"));
}

}  // namespace
}  // namespace mo::test
