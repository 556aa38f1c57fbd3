/*
 * Posts insertion orders in a sample agency and compares the payables, the billing records, the
 * order's marks and the printed report with expected text. The fixture keeps one order, which a
 * test may alter before anything is put, because terms and insertions copy its reservation key
 * when they are made. A test then puts its records, runs PostInsertions and reads the files back.
 * The expected amounts follow one chain: times by rate is the gross, the vendor's commission comes
 * off to give the net, and the client's percentage is taken on the gross.
 */
#include "codefiles/records.h"
#include "posting_fixture.h"

namespace mo::test {
namespace {

using testing::HasSubstr;

// The test library builds a new fixture for each test, so a change to order_ in one test does not
// reach the next.
class InsertionPosting : public PostingTest {
 protected:
  /// Order 123: 1000.00 and 500.00 in March 1988, and twice 400.00 in April.
  void PutOrder(std::string_view orderType, std::string_view detailLevel) {
    order_.CurrentRevision = "B";
    Put(order_);
    ReservationTextRecord terms = Terms(order_, orderType, detailLevel);
    terms.CampaignCode = "SPRG";
    terms.Market = "Port Alder";
    Put(terms);

    InsertionRecord first = Insertion(order_, "880305", "001", "1000.00");
    first.ThruDate = DateField::FromCompact("880312");
    first.Bleed.Set(true);
    first.ClientDiscountDate = DateField::FromCompact("880410");
    Put(first);
    InsertionRecord second = Insertion(order_, "880320", "001", "500.00");
    second.AdCaption = "A caption that takes up all but one of its places";
    second.Space = FromImage<SpaceParts>("   2    5.5I");
    second.ColorCode = "ZZ";
    second.Bleed.Set(true);
    Put(second);
    // The day is 00, yet the month is enough to post it to April. Its gross is 2 x 400.00 =
    // 800.00.
    InsertionRecord third = Insertion(order_, "880400", "002", "400.00");
    third.Space = FromImage<SpaceParts>("   3     50L");
    Put(third);

    // These share the reservation of order 123 but bear a blank or a different order number. Their
    // 999.00 must not turn up in any total.
    for (const char* otherOrder : {"", "00124"}) {
      InsertionRecord other = Insertion(order_, "880401", "001", "999.00");
      other.AdNumber = otherOrder;
      other.InsertionOrderNumber = otherOrder;
      Put(other);
    }
  }

  OrderControlRecord order_ = InsertionOrder("00123");
  // What the billing records of this order have in common, as an image of 476 places with offsets
  // from zero. A test lays its own texts over this with With, and places it leaves alone must be
  // blank in the file.
  const std::string billing_ = With(std::string(476, ' '), {{0, "0010011527TV          0905"},
                                                            {248, "MU"},
                                                            {265, " 5.00"},
                                                            {281, "15.00"},
                                                            {307, "4100000010"},
                                                            {327, "2100000010"},
                                                            {347, "4900000010"},
                                                            {437, "4150000010"}});
};

TEST_F(InsertionPosting, DetailStyleGivesAHeaderForEachMonthAndARecordForEachInsertion) {
  PutOrder("1", "D");
  EXPECT_EQ(PostInsertions().next, "PLOVINAR");
  // Five billing records: a header for each of the two months, and one record for each of the
  // three insertions.
  EXPECT_EQ(Marks<OrderControlRecord>(), Texts{"N/5  "});
  ExpectReport("insertion_detail");

  const std::string payable =
      With(std::string(159, ' '),
           {{0, "COURPort Alder Courier Co."}, {47, "021588"}, {70, "0010"}, {148, "0115270905M"}});
  // March is 1000.00 + 500.00 less 15%, or 1275.00, and April is 800.00 less 15%, or 680.00.
  EXPECT_EQ(Images("APORDERS"),
            (Texts{With(payable, {{29, "P123-8803"}, {53, "043088"}, {59, "    1275.00"}}),
                   With(payable, {{29, "P123-8804"}, {53, "053088"}, {59, "     680.00"}})}));
  // Index 0 is the March header, so index 1 is the first insertion. Of its 1000.00 gross, 150.00
  // is commission and 850.00 is net; the 2% discount on that net is 17.00, and the client's 5% of
  // the gross is 50.00.
  EXPECT_EQ(Images("MBMASTER").at(1),
            With(billing_, {{26, "0388P123-8803-002"},
                            {48, "  Wake up"},
                            {98, "  1 time, Mar 5-12'88"},
                            {148, "  Space: Full page"},
                            {198, "  Color: Black and white            Bleed"},
                            {250, "D"},
                            {255, "    850.00"},
                            {271, "   1000.00"},
                            {286, " 2.00041088"},
                            {297, "    150.00"},
                            {317, "    850.00"},
                            {337, "     17.00"},
                            {407, "    150.00"},
                            {417, "     50.00"}}));
}

TEST_F(InsertionPosting, AnOrderReadsEachCodeOnce) {
  PutOrder("1", "D");
  // Another station renames a color once the order's first insertion has been described.
  Before({FileOp::OpAdd, "MBMASTER", 2},
         [&] { Put(FromImage<CodeRecord>("BWGreyscale"), ColorCodeFileName); });
  PostInsertions();
  // Index 4 is the April insertion, which has the same color code as the first one. This assertion
  // stops the test if the records are in another order, as the next check would then look at the
  // wrong description.
  ASSERT_EQ(Billings().at(4), "P123-8804-002 800.00 04-88");
  EXPECT_EQ(Description(4).at(3), "  Color: Black and white");
}

TEST_F(InsertionPosting, SummaryStyleGroupsByBillingMonthAndTakesTheEarliestDiscountDate) {
  order_.Reservation.MediaType = "MAGAZINE";  // method R, 12%
  order_.Reservation.ClientCode = "0020";
  Put(order_);
  ReservationTextRecord terms = Terms(order_, "1", "S");
  terms.CampaignCode = "TRL";
  terms.ProductCode = "BOOT";
  terms.Market = "Left out";
  terms.Commission = "10.00";
  Put(terms);
  // The insertions all run in March, but the last is billed in April. Two have no discount date,
  // and a blank must not count as the earliest.
  for (const auto& [date, discountDate, billingMonth] : {std::array{"880301", "880420", "03"},
                                                         {"880302", "880405", "03"},
                                                         {"880303", "      ", "03"},
                                                         {"880304", "      ", "04"}}) {
    InsertionRecord insertion = Insertion(order_, date, "001", "100.00");
    insertion.ClientDiscountDate = DateField::FromCompact(discountDate);
    insertion.BillingMonth = billingMonth;
    Put(insertion);
  }
  PostInsertions();

  // Payables go by the month of insertion, so all four fall under March: 400.00 less 10% is
  // 360.00.
  EXPECT_EQ(Payables(), Texts{"P123-8803 360.00 04-30-88"});
  // Later texts replace those of billing_ at the same offsets, such as 12.00 over 5.00. Campaign,
  // product, publication and the count of insertions take up the four description lines, so the
  // market does not appear.
  const std::string summary = With(billing_, {{0, "0020"},
                                              {10, "MAGAZINE"},
                                              {48, "Campaign: Trail Season Opener"},
                                              {98, "Product:  Ridgeline Boots"},
                                              {148, "Publ:     Port Alder Courier"},
                                              {250, "S"},
                                              {265, "12.00"},
                                              {281, "10.00"}});
  // The first record has 300.00 gross, 270.00 net and 36.00 for the client's 12%. Only two of its
  // insertions carry a discount date, so the discount is 2% of 180.00, or 3.60, with the earlier
  // date, April 5. The second record is billed in April but keeps the March reference, and has no
  // discount at all.
  EXPECT_EQ(Images("MBMASTER"), (Texts{With(summary, {{26, "0388P123-8803-001"},
                                                      {198, "3 insertions in Mar'88"},
                                                      {255, "    270.00"},
                                                      {271, "    300.00"},
                                                      {286, " 2.00040588"},
                                                      {297, "     30.00"},
                                                      {317, "    270.00"},
                                                      {337, "      3.60"},
                                                      {407, "     30.00"},
                                                      {417, "     36.00"},
                                                      {427, "    -30.00"}}),
                                       With(summary, {{26, "0488P123-8803-002"},
                                                      {198, "1 insertion in Mar'88"},
                                                      {255, "     90.00"},
                                                      {271, "    100.00"},
                                                      {297, "     10.00"},
                                                      {317, "     90.00"},
                                                      {407, "     10.00"},
                                                      {417, "     12.00"},
                                                      {427, "    -10.00"}})}));
  // The printed amount is the net and the client's 12% together: 270.00 + 36.00 = 306.00.
  EXPECT_THAT(printer.paper, HasSubstr("P123-8803-001            306.00"));
}

TEST_F(InsertionPosting, TheOrderTypeSaysWhoBillsWhom) {
  order_.Reservation.PublicationCode = "";
  // Replaces the order's terms, so the campaign and market that PutOrder gave are gone from later
  // descriptions. Posting takes the order's flag away, so it has to be set again before each run.
  const auto repostAs = [&](std::string_view orderType) {
    Put(Terms(order_, orderType, "S"));
    FlagAll<OrderControlRecord>();
    PostInsertions();
  };
  PutOrder("1", "S");
  PostInsertions();
  EXPECT_EQ(Description(0), (Texts{"Campaign: Spring Blends", "Market:   Port Alder",
                                   "Vendor:   Port Alder Courier Co.", "2 insertions in Mar'88"}));
  repostAs("2");
  EXPECT_EQ(Payables(), Texts{});
  // Type 2 leaves no payables but still bills 1500.00 gross and 1275.00 net. The discount places
  // stay blank here, although the first insertion has a client discount date.
  EXPECT_EQ(Images("MBMASTER").at(0), With(billing_, {{26, "0388P123-8803-001"},
                                                      {48, "Vendor:   Port Alder Courier Co."},
                                                      {98, "2 insertions in Mar'88"},
                                                      {250, "S"},
                                                      {255, "   1275.00"},
                                                      {271, "   1500.00"},
                                                      {317, "      0.00"},
                                                      {407, "    225.00"},
                                                      {417, "     75.00"}}));
  repostAs("9");
  EXPECT_EQ(Payables(), Texts{});
  EXPECT_EQ(All<MediaBillingRecord>().at(0).NetEntry.Amount, "   1275.00");
  // Type 3 also takes away the billing record that the run before it left, and the order is marked
  // with a count of 0.
  repostAs("3");
  EXPECT_EQ(Billings(), Texts{});
  EXPECT_EQ(Marks<OrderControlRecord>(), Texts{"N/0  "});
}

TEST_F(InsertionPosting, ReportsMissingMastersOverflowsAndCancellations) {
  OrderControlRecord cancelled = InsertionOrder("00001");
  Put(cancelled);
  Put(Terms(cancelled, "1", "S"));
  Put(Insertion(cancelled, "880301", "001", "100.00"));
  PostInsertions();
  // This copy still has the post flag it was made with, so putting it back flags the order again.
  // The count is set by hand because the copy was made before the first run marked the order.
  cancelled.CancelFlag.Set(true);
  cancelled.PostedBillingCount = "1";
  Put(cancelled);

  Put(InsertionOrder("00002"));  // no reservation text
  const OrderControlRecord empty = InsertionOrder("00003");
  const OrderControlRecord huge = InsertionOrder("00004");
  OrderControlRecord unknown = InsertionOrder("00005");
  unknown.Reservation.PublicationCode = "GONE";
  for (const auto& order : {empty, huge, unknown}) {
    Put(order);
    Put(Terms(order, "1", "S"));
  }
  // 999 x 9999999999.99 is too large for an amount. The sound 100.00 of the same month is then not
  // posted either, while April goes through on its own.
  Put(Insertion(huge, "880301", "999", "9999999999.99"));
  Put(Insertion(huge, "880302", "001", "100.00"));
  Put(Insertion(huge, "880401", "001", "100.00"));
  PostInsertions(Errors(4));

  ExpectReport("insertion_messages");
  EXPECT_EQ(Payables(), Texts{"P4-8804 85.00 05-30-88"});
  EXPECT_EQ(Billings(), Texts{"P4-8804-001 100.00 04-88"});
  // The cancelled order loses its count, the order without insertions gets 0, and the huge one
  // counts its April record. The two orders whose text or publication is missing stay flagged.
  EXPECT_EQ(Marks<OrderControlRecord>(), (Texts{"N/   ", "Y/   ", "N/0  ", "N/1  ", "Y/   "}));
}

TEST_F(InsertionPosting, SurvivesRubbishInAnInsertion) {
  PutOrder("1", "D");
  // The dates have a zero month, a thirteenth month with a letter in the day, and nothing but
  // blanks. Insertion copies month and year into the billing fields, so the rubbish gets there
  // too. Only a run that does not fail is asked for, not what it posts.
  for (const char* date : {"880000", "88139x", "      "}) Put(Insertion(order_, date, "x", "1-e"));
  EXPECT_FALSE(PostInsertions().failed);
}

}  // namespace
}  // namespace mo::test
