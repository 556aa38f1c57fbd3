/*
 * Posts broadcast contracts and checks what reaches A/P (APORDERS), Media Billing (MBMASTER), the
 * printed report and the contracts' own marks. A test stores contracts and buy lines, runs the
 * posting and then reads the files back, mostly as short texts of order number, amount and date.
 * The amounts depend on the broadcast month: a week belongs to the month in which its Sunday
 * falls, so a line can be split over several months. A contract's detail level decides whether a
 * month is billed as a header with one record for each line, or as a single summary.
 */
#include "base/campaign_records.h"
#include "codefiles/records.h"
#include "posting_fixture.h"

namespace mo::test {
namespace {

using testing::HasSubstr;

class BroadcastPosting : public PostingTest {
 protected:
  /// Contract 123, with 1500.00 and 60.03 in March 1987 and 300.00 in April.
  void PutContractWithTwoLines(std::string_view detailLevel) {
    ContractTextRecord contract = Contract("00123", detailLevel);
    contract.CampaignCode = "WNTR";
    contract.ProductCode = "DARK";
    contract.Market = "Port Alder";
    contract.CurrentRevision = "A";
    contract.ClientDiscountDays = " 5";
    Put(contract);
    // Six weeks of two spots. The five from 02-23 to 03-23 end on a Sunday in March and give 10
    // spots, or 1500.00; the week of 03-30 ends on April 5 and gives April its 300.00.
    BuyLineRecord first = BuyLine("00123", "870223", "YYYYYY", "2", "150.00");
    // Two characters for each day from Monday on. Only the days with a 1 are shown, so R, 0 and
    // blanks between them lead to "Days: MoFr" in the billing record.
    first.SpotsPerDay = FromImage<decltype(first.SpotsPerDay)>(" 1R  0   1");
    Put(first);
    // Only the middle flag is on, which leaves one spot in the week of 03-09.
    BuyLineRecord second = BuyLine("00123", "870302", "NYN", "1", "60.03");
    second.SpotsPerDay.fill(Text<2>("1"));
    Put(second);
    // A line of another contract, whose 999.00 must not slip into the amounts of 00123.
    Put(BuyLine("00124", "870223", "Y", "1", "999.00"));
  }

  // What the header and the lines have in common, each piece at its offset in a blank record of
  // 476 characters. A test lays the fields that differ over it.
  const std::string billing_ = With(std::string(476, ' '), {{0, "0010011527RADIO       0905"},
                                                            {248, "MU"},
                                                            {265, "17.65"},
                                                            {281, "15.00"},
                                                            {307, "4100000010"},
                                                            {327, "2100000010"},
                                                            {347, "4900000010"},
                                                            {437, "4150000010"}});
  // Built from billing_, so it has to be declared after it.
  const std::string subject_ = With(billing_, {{48, "Campaign: Winter Warm-Up"},
                                               {98, "Product:  Lighthouse Dark Roast"},
                                               {148, "Market:   Port Alder"}});
};

TEST_F(BroadcastPosting, DetailStyleGivesAHeaderAndARecordForEachLineAndMonth) {
  PutContractWithTwoLines("D");
  const Outcome outcome = PostContracts();
  EXPECT_EQ(outcome.next, "PLOVINAR");
  EXPECT_EQ(outcome.common.CommonPostingDate, "15JAN27 ");
  EXPECT_EQ(outcome.common.CommonPostingTime, "09:05");
  EXPECT_EQ(outcome.common.CommonFileSlots, Block().CommonFileSlots);
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"N/5  "});
  ExpectReport("broadcast_detail");

  const std::string payable =
      With(std::string(159, ' '),
           {{0, "KQLBKQLB Radio 98.3"}, {47, "031587"}, {70, "0010"}, {148, "0115270905M"}});
  // A/P gets one order for each month, not for each line. March is 1275.00 for the first line plus
  // 51.03 for the second, 85 percent of 60.03 rounded to the cent.
  EXPECT_EQ(Images("APORDERS"),
            (Texts{With(payable, {{29, "B123-8703"}, {53, "043087"}, {59, "    1326.03"}}),
                   With(payable, {{29, "B123-8704"}, {53, "053087"}, {59, "     255.00"}})}));

  const Texts records = Images("MBMASTER");
  // March has a header and two lines, April a header and one line.
  ASSERT_EQ(records.size(), 5);
  EXPECT_EQ(records[0], With(subject_, {{26, "0387B123-8703-001"},
                                        {198, "Vendor:   KQLB Radio 98.3"},
                                        {250, "D"},
                                        {255, "      0.00"},
                                        {271, "      0.00"},
                                        {317, "      0.00"},
                                        {407, "      0.00"},
                                        {417, "      0.00"}}));
  // Of the gross 1500.00, the commission is 225.00 and the net 1275.00; the discount of 25.50 is 2
  // percent of that net.
  EXPECT_EQ(records[1], With(billing_, {{26, "0387B123-8703-002"},
                                        {48, "  Program/daypart: Morning drive"},
                                        {98, "  Time pd: 6-10 AM              Days: MoFr"},
                                        {148, "  10 :30 spots"},
                                        {198, "  Effective weeks: 02-23 03-02 03-09 03-16 03-23"},
                                        {250, "D"},
                                        {255, "   1275.00"},
                                        {271, "   1500.00"},
                                        {286, " 2.00040587"},
                                        {297, "    225.00"},
                                        {317, "   1275.00"},
                                        {337, "     25.50"},
                                        {407, "    225.00"}}));
}

TEST_F(BroadcastPosting, SummaryStyleGivesOneRecordForEachMonth) {
  PutContractWithTwoLines("S");
  PostContracts();
  EXPECT_EQ(Billings(), (Texts{"B123-8703-001 1560.03 03-87", "B123-8704-001 300.00 04-87"}));
  // A summary adds up the month before it is priced: 10 and 1 spots, 1560.03 gross, a commission
  // of 234.00 and a net of 1326.03.
  EXPECT_EQ(Images("MBMASTER").at(0),
            With(subject_, {{26, "0387B123-8703-001"},
                            {198, "   11 spots in Mar'87 on KQLB Radio 98.3"},
                            {250, "S"},
                            {255, "   1326.03"},
                            {271, "   1560.03"},
                            {286, " 2.00040587"},
                            {297, "    234.00"},
                            {317, "   1326.03"},
                            {337, "     26.52"},
                            {407, "    234.00"}}));
}

TEST_F(BroadcastPosting, AnOrderIsPostedAsItsWalkFoundItAndTheNextOrderSeesAChange) {
  PutContractWithTwoLines("D");
  ContractTextRecord next = Contract("00124", "D");
  next.CampaignCode = "WNTR";
  Put(next);
  BuyLineRecord changed = All<BuyLineRecord>().at(1);
  // This turns on the week of 03-16. If order 123 saw it, its third record would be 120.06 and not
  // 60.03.
  changed.WeekFlags[2].Set(true);
  // Another station changes the campaign and the lines once the order's first month has its
  // header.
  Before({FileOp::OpAdd, "MBMASTER", 2}, [&] {
    Put(FromImage<ClientCodeRecord>("0010WNTRSpring Sale"), CampaignFileName);
    Put(changed);
    Put(BuyLine("00124", "870302", "Y", "1", "10.00"));
  });
  PostContracts();
  EXPECT_EQ(Billings(), (Texts{"B123-8703-001 0.00 03-87", "B123-8703-002 1500.00 03-87",
                               "B123-8703-003 60.03 03-87", "B123-8704-001 0.00 04-87",
                               "B123-8704-002 300.00 04-87", "B124-8703-001 0.00 03-87",
                               "B124-8703-002 999.00 03-87", "B124-8703-003 10.00 03-87"}));
  // Record 3 is April's header, added after the change, and still has the old name. Record 5 is
  // the first one of contract 124, which was read later.
  EXPECT_EQ(Description(3).at(0), "Campaign: Winter Warm-Up");
  EXPECT_EQ(Description(5).at(0), "Campaign: Spring Sale");
}

TEST_F(BroadcastPosting, PayableRoundsEachLineWhileASummaryIsPricedAgainInPlace) {
  Put(Contract("00007", "S"));
  Put(BuyLine("00007", "870302", "Y", "1", "0.03"));
  Put(BuyLine("00007", "870309", "Y", "3", "0.01"));
  PostContracts();
  // Line by line, 15 percent of 0.03 rounds to nothing, so A/P gets 0.03 twice. The summary is
  // priced on the total instead: 15 percent of 0.06 rounds to 0.01, which leaves 0.05. The two
  // files may therefore differ by a cent.
  EXPECT_EQ(Payables(), Texts{"B7-8703 0.06 04-30-87"});
  const auto record = All<MediaBillingRecord>().at(0);
  EXPECT_EQ(record.NetAmount, "      0.05");
  EXPECT_EQ(record.CommissionEntry.Amount, "      0.01");
  EXPECT_EQ(record.PercentAmount, "      0.01");  // from the first line, which had no commission
  EXPECT_EQ(record.DiscountEntry.Amount, "");     // the contract has no discount days
  EXPECT_EQ(Description(0), (Texts{"Vendor:   KQLB Radio 98.3", "    4 spots in Mar'87", "", ""}));
}

TEST_F(BroadcastPosting, BillsAMonthAheadButDatesByTheBroadcastMonth) {
  ContractTextRecord contract = Contract("00007", "S");
  contract.BillWhen = "P";
  contract.ClientDiscountDays = "12";
  // This code yields no campaign line, so the market moves up to the first line of the
  // description.
  contract.CampaignCode = "GONE";
  contract.Market = "Millbrook";
  Put(contract);
  Put(BuyLine("00007", "871221", "YY", "1", "100.00"));
  PostContracts();
  // The week of 12-21 ends in December and that of 12-28 on January 3. Each payable is due 30 days
  // after the end of its calendar month, so January 31 leads to March 1 in a leap year. The
  // billing months, in contrast, lie one month earlier.
  EXPECT_EQ(Payables(), (Texts{"B7-8712 85.00 01-30-88", "B7-8801 85.00 03-01-88"}));
  EXPECT_EQ(Billings(), (Texts{"B7-8712-001 100.00 11-87", "B7-8801-001 100.00 12-87"}));
  EXPECT_EQ(All<MediaBillingRecord>().at(1).DiscountDate.Compact(), "880129");
  EXPECT_EQ(Description(1), (Texts{"Market:   Millbrook", "Vendor:   KQLB Radio 98.3",
                                   "    1 spot in Jan'88", ""}));
}

TEST_F(BroadcastPosting, OnlyAShortVendorNameGetsItsCode) {
  Put(Contract("00007", "S"));
  Put(BuyLine("00007", "870302", "Y", "1", "1.00"));
  // The limit lies between these two names, of 19 and 20 characters.
  for (const auto& [name, line] : {std::pair{"Nineteen characters", "Nineteen characters (KQLB)"},
                                   {"Twenty of characters", "Twenty of characters"}}) {
    Put(FromImage<VendorRecord>(Concat("KQLB", name)));
    // Posting has taken the contract's flag away, so the second name needs it set again.
    FlagAll<ContractTextRecord>();
    PostContracts();
    EXPECT_EQ(Description(0)[0], Concat("Vendor:   ", line));
  }
}

TEST_F(BroadcastPosting, SpotCountsGrowBeyondTheirColumns) {
  Put(Contract("00007", "S"));
  BuyLineRecord line = BuyLine("00007", "870223", "YYYYY", "693", "1.00");
  for (int i = 0; i < 30; ++i) {
    // The start time is part of a line's key, so this stores thirty lines and not one line thirty
    // times. They add up to 30 x 5 weeks x 693 spots = 103,950.
    line.StartTime = ZeroFilled(i, 4);
    Put(line);
  }
  PostContracts();
  EXPECT_EQ(Description(0)[1], "103950 spots in Mar'87");
}

TEST_F(BroadcastPosting, AYearOfMonthsOverflowsIntoTheStagingFile) {
  for (const char* number : {"00007", "00008"}) {
    Put(Contract(number, "S"));
    // The 52 weeks begin with the last broadcast week of March 1987 and end with the third of
    // March 1988, so they touch 13 months.
    Put(BuyLine(number, "870323", std::string(52, 'Y'), "1", "100.00"));
  }
  // One week falls in February 1988 and the other, from 02-29, in March. They raise those months
  // of order 7 to 420.00 and 320.00, although the first line has already been through them.
  Put(BuyLine("00007", "880222", "YY", "1", "20.00"));
  const auto stagingFile = Directory() / "VMEM.A01";
  // Checked when the first order goes to A/P, the one moment at which the test can see the staging
  // file; after the run it must be gone.
  Before({FileOp::OpAdd, "APORDERS"}, [&] { EXPECT_EQ(file_size(stagingFile), 6 * 477); });
  PostContracts();

  EXPECT_FALSE(exists(stagingFile));
  EXPECT_EQ(Marks<ContractTextRecord>(), (Texts{"N/13 ", "N/13 "}));
  EXPECT_EQ(Payables().at(12), "B7-8803 272.00 04-30-88");
  const Texts billings = Billings();
  ASSERT_EQ(billings.size(), 26);
  EXPECT_EQ(billings[0], "B7-8703-001 100.00 03-87");
  EXPECT_EQ(billings[11], "B7-8802-001 420.00 02-88");
  EXPECT_EQ(billings[12], "B7-8803-001 320.00 03-88");
  EXPECT_EQ(billings[25], "B8-8803-001 300.00 03-88");
}

TEST_F(BroadcastPosting, TheLastWeekOfYear99BelongsToJanuary) {
  Put(Contract("00007", "S"));
  Put(BuyLine("00007", "991220", "YY", "1", "100.00"));
  PostContracts();
  // The week of 12-27 ends on January 2, 2000. The year is kept as two digits, so this record
  // sorts before that of December 1999.
  EXPECT_EQ(Billings(), (Texts{"B7-0001-001 100.00 01-00", "B7-9912-001 100.00 12-99"}));
}

TEST_F(BroadcastPosting, ARecordWithAnOverflowIsRefusedAndTheRestIsPosted) {
  Put(Contract("00007", "S"));
  Put(BuyLine("00007", "870302", "Y", "693", "99999999.99"));  // beyond the arithmetic
  // Its first week is in March, which already has an overflow, and its last one, 03-30, in April.
  // March must stay refused as a whole, while April is posted with 100.00.
  Put(BuyLine("00007", "870309", "YNNY", "1", "100.00"));      // must not start March afresh
  // The net of 8500000.00 fits, but the gross has eleven characters. May therefore reaches A/P and
  // is refused by Media Billing, the third error after the two for March.
  Put(BuyLine("00007", "870504", "Y", "1", "10000000.00"));    // fits A/P but not Media Billing
  PostContracts(Errors(3));
  EXPECT_EQ(Payables(), (Texts{"B7-8704 85.00 05-30-87", "B7-8705 8500000.00 06-30-87"}));
  EXPECT_EQ(Billings(), Texts{"B7-8704-001 100.00 04-87"});
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"N/1  "});
  EXPECT_THAT(printer.paper,
              HasSubstr("\n990 Could not add broadcast order B7-8703            to A/P.\n"
                        "        *** ERROR *** 991 Could not add billing record for "
                        "B7-8703-001        to Media Billing.\n"));
}

TEST_F(BroadcastPosting, ARefusedDetailRecordLeavesItsNumberToTheNextLine) {
  Put(Contract("00007", "D"));
  Put(BuyLine("00007", "870302", "Y", "693", "99999999.99"));
  Put(BuyLine("00007", "870309", "Y", "1", "100.00"));
  PostContracts(Errors(2));
  // The header has 001. The refused line would have been 002, and the next line gets that number,
  // so no gap is left. A/P still refuses the month, because its total includes the overflow.
  EXPECT_EQ(Billings(), (Texts{"B7-8703-001 0.00 03-87", "B7-8703-002 100.00 03-87"}));
  EXPECT_EQ(Payables(), Texts{});
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"N/2  "});
}

TEST_F(BroadcastPosting, NumberingIgnoresTheNextClientsRecords) {
  // The same order number and month under client 0020. If the search for the last number ran past
  // client 0010, the new records would start at 006.
  PutImages("MBMASTER", {With(billing_, {{0, "0020"}, {26, "0387B7-8703-005"}, {271, "5.00"}})});
  Put(Contract("00007", "D"));
  Put(BuyLine("00007", "870302", "Y", "1", "100.00"));
  PostContracts();
  EXPECT_EQ(Billings(), (Texts{"B7-8703-001 0.00 03-87", "B7-8703-002 100.00 03-87",
                               "B7-8703-005 5.00 03-87"}));
}

TEST_F(BroadcastPosting, DatesAreShownDayFirstButStoredMonthFirst) {
  settings.monthFirst = false;
  PutContractWithTwoLines("D");
  PostContracts();
  // Record 2 is the March record of the second line, whose only week starts on March 9.
  EXPECT_EQ(Description(2)[3], "  Effective week: 09-03");
  EXPECT_EQ(Payables().at(0), "B123-8703 1326.03 04-30-87");
  for (const char* text : {"B123-A   15-03-87", "1326.03  30-04-87", "03-87   05-04-87"}) {
    EXPECT_THAT(printer.paper, HasSubstr(text));
  }
}

TEST_F(BroadcastPosting, SurvivesRubbishInALine) {
  for (const auto& [number, style] : {std::pair{"00007", "S"}, {"00008", "D"}}) {
    Put(Contract(number, style));
    BuyLineRecord line = BuyLine(number, "870302", std::string(52, 'Y'), "-x", "12ab.c");
    // More weeks than the 52 flags set here, with dates that are blank, have a month 13, or are no
    // digits at all. What gets posted is left open; the run only has to end without failing.
    line.WeekCount = "99";
    line.WeekDates[0] = "";
    line.WeekDates[1] = "871399";
    line.WeekDates[2] = "-1-1-1";
    Put(line);
  }
  EXPECT_FALSE(PostContracts().failed);
}

}  // namespace
}  // namespace mo::test
