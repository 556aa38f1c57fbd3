/*
 * Runs the order printing over stored records and checks the paper: what is printed, on which page
 * and line, and with what totals. A test fills in contracts, buy lines, the vendor or the layout,
 * stores them with Put and then prints. A change to a record needs another Put before the next
 * printing, which works from the files. The expected places count on the paper holding just the
 * latest run.
 */
#include "orderprint/order_document.h"

#include "orderprint/order_fixture.h"

namespace mo::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class OrderDocumentTest : public OrderFixture {
 protected:
  /// "page:line" of each printed line that holds the text.
  std::vector<std::string> PlacesOf(std::string_view text) const {
    std::vector<std::string> places;
    int page = 0;
    int line = 0;
    for (const std::string& printed : Lines(printer.paper)) {
      if (printed.find("<3>") != std::string::npos) ++page, line = 0;
      ++line;
      if (printed.find(text) != std::string::npos) {
        places.push_back(std::to_string(page) + ":" + std::to_string(line));
      }
    }
    return places;
  }
};

TEST_F(OrderDocumentTest, PrintsAFullOrderOverTwoPagesAndThenOneWithNothingOnFile) {
  vendor.VendorAddress1 = "Signal House";
  vendor.VendorAddress2 = "410 Hill Road";
  vendor.VendorAddress3 = "Port Alder";
  Put(vendor);
  Put(FromImage<ClientRecord>("0010Caf\x82 Lumen"));
  Put(FromImage<CampaignRecord>("0010WNTRWinter Warm-Up"), CampaignFileName);
  Put(FromImage<ProductRecord>("0010DARKDark Roast"), ProductFileName);

  auto contract = Contract("00123", "0010RADIO       KQLBWNTRNorth Coast");
  contract.ProductCode = "DARK";
  contract.Attention = "Dana Whitfield";
  contract.CurrentRevision = "C";
  contract.ReplacesRevision = "B";
  contract.GeneralInstructions[0] = "No make-goods.";
  contract.GeneralInstructions[2] = "Call first.";
  Put(contract);
  // Nine of the ten weeks are flagged, and 9 x 12 spots at 2.00 make 216.00. With the 1,018.50 of
  // the next line the order comes to 1,234.50, whose 15 percent, 185.175, ends in half a cent to
  // be rounded.
  auto line = Buy("00123", "270104", "YYNYYYYYYY", "12", "2.00");
  line.WeekFlags[10].Set(true);  // beyond the line's weeks
  line.SpotsPerDay = FromImage<decltype(line.SpotsPerDay)>("   2    R   10");
  line.TimePeriod = "6-10 AM";
  line.SpotLength = ":30";
  line.ProgramDaypartStation = "Morning drive";
  line.RotationInstructions = {Text<20>("Spot A 50%"), Text<20>("Spot B 30%"),
                               Text<20>("Spot C 20%")};
  Put(line);
  Put(Buy("00123", "270201", "Y", "1", "1018.50"));

  Put(Contract("00124", "0099RADIO       GONEWNTR"));  // the campaign is another client's
  Put(Buy("00125", "270104", "Y"));                    // and this line another contract's

  PrintOrders();
  // In the file a bar ends each line, so that its trailing blanks can be seen.
  std::string expected = ReadFile(SourcePath("tests/orderprint/two_orders.txt"));
  std::erase(expected, '|');
  EXPECT_EQ(printer.paper, expected);
}

TEST_F(OrderDocumentTest, BreaksThePageOnlyWhenABlockHasNoRoom) {
  // The buy block is lines 23 to 29, the totals 30 to 33; the remarks ask for 4 + 2 lines.
  auto contract = Contract("00001");
  contract.GeneralInstructions[1] = "Call first.";
  Put(contract);
  Put(Buy("00001", "270104", "Y"));
  // The cases sit on either side of a break: the remarks fit at 40 but not at 39, and the buy
  // block fits at 35 but not at 34, where all that follows moves with it. The signature stands one
  // line above the last line of whichever page it falls on.
  const struct {
    const char *lastLine, *buy, *totals, *signature;
  } cases[] = {{"40", "1:25", "1:31", "1:39"},
               {"39", "1:25", "1:31", "2:38"},
               {"35", "1:25", "1:31", "2:34"},
               {"34", "2:16", "2:22", "2:33"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastLine);
    layout.LastLine = c.lastLine;
    Put(layout);
    PrintOrders("00001");
    EXPECT_THAT(PlacesOf("thru"), ElementsAre(c.buy));
    EXPECT_THAT(PlacesOf("Total Cost"), ElementsAre(c.totals));
    EXPECT_THAT(PlacesOf("SIGNATURE"), ElementsAre(c.signature));
  }
}

TEST_F(OrderDocumentTest, PrintsAWholeYearOfTheMostSpotsExactly) {
  // Seven lines of weeks make the block lines 23 to 35, which leaves the totals no room.
  layout.LastLine = "39";
  Put(layout);
  Put(Contract("00001"));
  // 693 spots in each of 52 weeks are 36,036, which cost 720,719,639.64. Fifteen percent is
  // 108,107,945.946, rounded to .95, and the net is the gross less that rounded amount.
  Put(Buy("00001", "270104", std::string(52, 'Y'), "693", "19999.99"));
  PrintOrders();
  EXPECT_THAT(printer.paper, HasSubstr(" 693       19,999.99  36036\n"));
  // Eight weeks go on a line, so six full lines leave these four for the seventh.
  EXPECT_THAT(PlacesOf("  12-06  12-13  12-20  12-27  "), ElementsAre("1:33"));
  EXPECT_THAT(PlacesOf("Total Cost:720,719,639.64"), ElementsAre("2:15"));
  EXPECT_THAT(printer.paper, HasSubstr("Commission:-108,107,945.95\n"));
  EXPECT_THAT(printer.paper, HasSubstr("Total  Net:612,611,693.69\n"));
}

TEST_F(OrderDocumentTest, AnAmountOutOfRangeEndsTheRunWithThatOrderUnmarked) {
  for (const char* number : {"00001", "00002", "00003"}) Put(Contract(number));
  // 693 x 99,999,999.99 is 69,299,999,993.07, too much for an order. By then the first order is
  // finished and marked; the second stops before its totals, and the third stays unmarked.
  Put(Buy("00002", "270104", "Y", "693", "99999999.99"));
  const Outcome outcome = Run(MakeOrderPrinting, {Shows("Error 6"), Shows("order B2 "),
                                                  Lacks("Operation"), Shows("Station A01"), " "});
  EXPECT_TRUE(outcome.failed);
  EXPECT_THAT(Marked(), ElementsAre("00001"));
  EXPECT_THAT(PlacesOf("Total  Net"), ElementsAre("1:26"));
}

TEST_F(OrderDocumentTest, MovesTheAddressUpOverItsBlankLines) {
  Put(Contract("00001"));
  vendor.VendorAddress3 = "Port Alder";
  Put(vendor);
  PrintOrders("00001");
  EXPECT_EQ(Lines(printer.paper)[9], LeftAligned("    Port Alder", 34));
  EXPECT_THAT(PlacesOf("Order date"), ElementsAre("1:11"));

  vendor.VendorAddress1 = "Signal House";
  Put(vendor);
  PrintOrders("00001");
  EXPECT_THAT(PlacesOf("Port Alder"), ElementsAre("1:11"));
  EXPECT_THAT(PlacesOf("Client:"), ElementsAre("1:13"));
}

TEST_F(OrderDocumentTest, ACancellationHasABannerOnlyWithARevisionLetter) {
  auto contract = Contract("01020");
  contract.CancelFlag.Set(true);
  Put(contract);
  PrintOrders();
  EXPECT_THAT(printer.paper, Not(HasSubstr("THIS ORDER")));

  contract.CurrentRevision = "A";
  // This copy has no printed date, so storing it makes the order wait for printing again.
  Put(contract);
  PrintOrders();
  EXPECT_EQ(Lines(printer.paper)[23],
            "               ******** THIS ORDER CANCELS ORDER #B1020 ********");
}

TEST_F(OrderDocumentTest, LeavesOutWhatTheLayoutGivesNoLine) {
  // Zeros, a blank with a zero and an empty field all mean that the item has no line.
  layout.CompanyLine = "00";
  layout.TitleLine = " 0";
  layout.FooterLine = "";
  Put(layout);
  Put(Contract("00001"));
  PrintOrders();
  EXPECT_THAT(printer.paper, StartsWith("<3>\n\n\n\n\n\n\n\nTo: KQLB"));
  EXPECT_THAT(printer.paper, EndsWith("___\n<3><1>\n"));
}

TEST_F(OrderDocumentTest, PrintsDatesDayFirstButStoresThemMonthFirst) {
  settings.monthFirst = false;
  Put(Contract("00001"));
  Put(Buy("00001", "270104", "YY"));
  PrintOrders();
  for (const char* dates : {"date:    15-01-27", "04-01-27 thru 17-01-27", "  04-01  11-01  \n"}) {
    EXPECT_THAT(printer.paper, HasSubstr(dates));
  }
  // The setting changes the paper but not the file, where 15 January 2027 stays month, day, year.
  EXPECT_EQ(ImageOf(All<ContractTextRecord>()[0].PrintedDate), "011527");
}

TEST_F(OrderDocumentTest, RubbishInABuyLineIsPrintedWithoutHarm) {
  Put(Contract("00001"));
  auto line = Buy("00001", "270104", "YY", "3", "FREE");
  line.WeekCount = "99";
  line.WeekDates[1] = "??13  ";
  Put(line);
  EXPECT_FALSE(PrintOrders().failed);
  // A cost that is no number counts as 0.00. The 6 is 3 spots in each of the two flagged weeks, in
  // spite of the week count of 99.
  EXPECT_THAT(printer.paper, HasSubstr("   3            0.00      6\n"));
}

}  // namespace
}  // namespace mo::test
