/*
 * Runs the order printing program over a few stored contracts and checks the paper, the contracts
 * left marked for posting, and the fields handed to the program that comes next. A test may print
 * several times, since storing the contracts again undoes what a run did to them. Hooks set with
 * Before play another station at a chosen file operation, and printer.room limits how many bytes
 * the printer still takes. The last test uses none of this: it drives the real program in a
 * terminal and reads the file it printed to.
 */
#include <fstream>

#include "orderprint/order_fixture.h"
#include "support/tmux.h"

namespace mo::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::MatchesRegex;

// Parentheses give a string of one character; braces would choose the initializer list and give
// two.
const std::string Mark(1, HandBackMark);

class OrderRunTest : public OrderFixture {
 protected:
  OrderRunTest() { PutContracts(); }

  // Contracts 00001 to 00003 wait to be printed and 00005 does not. A record with the same key is
  // replaced, so calling this again clears the post flags and restores the print requests that a
  // run has changed.
  void PutContracts() {
    Put(Contract("00001"));
    Put(Contract("00002", "0020RADIO       KZFM"));
    Put(Contract("00003", "0010TV          KVNT"));
    auto notWaiting = Contract("00005");
    notWaiting.PrintRequestFlag.Set(false);
    Put(notWaiting);
  }

  Action ShowsFault() const { return Shows(Block().CommonPrinterFaultText); }
};

TEST_F(OrderRunTest, PrintsWhatIsSelectedAndHandsASelectionBack) {
  // The options are columns: the contract number in 0 to 4, the client in 5 to 8, the media type
  // from 9 and the station from 21. Blank columns select everything, and RAD finds nothing because
  // a media type must match as a whole.
  const struct {
    std::string options;
    std::vector<std::string> printed;
  } cases[] = {
      {"     0010", {"00001", "00003"}},
      {"         RADIO", {"00001", "00002"}},
      {"         RAD", {}},
      {"                     KZFM", {"00002"}},
      {"     0010RADIO       KQLB", {"00001"}},
      {"00002", {"00002"}},
      {"000050020", {"00005"}},  // by number: not waiting, and another client's
      {"00004", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    // Marks from the case before would otherwise still be there and be counted for this one.
    PutContracts();
    const Outcome outcome = PrintOrders(c.options);
    EXPECT_EQ(Marked(), c.printed);
    EXPECT_EQ(printer.paper.empty(), c.printed.empty());
    EXPECT_EQ(outcome.next, "VRXROPTS");
    EXPECT_EQ(outcome.common.CommonNextProgram, "VRXROPTS");
    EXPECT_EQ(outcome.common.CommonChainFlag, "2");
    EXPECT_EQ(outcome.common.CommonReportOptions, Mark + c.options);
  }
}

TEST_F(OrderRunTest, WithoutASelectionPrintsAllThatWaitAndGoesToTheMenu) {
  // The gross is 10 spots at 123.45, one at 0.10 and one at 100.00, together 1,334.60. The fixture
  // stores a vendor for KQLB only, so the 15 percent comes off 1,234.60 alone: 1,049.41 plus the
  // full 100.00 is 1,149.41.
  Put(Buy("00001", "270104", "YY", "5", "123.45"));
  Put(Buy("00001", "270201", "Y", "1", "0.10"));
  Put(Buy("00003", "270104", "Y", "1", "100.00"));
  const Outcome outcome =
      Run(MakeOrderPrinting,
          {ShowsAt({21, 1},
                   "       4        3       4            3          1,149.41            1,334.60"),
           ShowsAt({25, 15}, "Processing complete.  Press any key to continue...."), " "},
          "   ");
  EXPECT_EQ(outcome.next, MenuProgram);
  EXPECT_EQ(outcome.common.CommonReportOptions, "");
  EXPECT_EQ(outcome.common.CommonFileSlots, Block().CommonFileSlots);
  EXPECT_THAT(Marked(), ElementsAre("00001", "00002", "00003"));

  // The whole image is compared, so a printed contract may differ from a waiting one in these
  // three fields and in no other.
  auto printed = Contract("00001");
  printed.PrintedDate = DateField::FromCompact("270115");
  printed.PostFlag.Set(true);
  printed.PrintRequestFlag.Set(false);
  EXPECT_EQ(Images(ContractTextRecord::FileName)[0], ImageOf(printed));
}

TEST_F(OrderRunTest, EscEndsTheRunAtTheNextContractWithoutAPause) {
  // The key arrives as the run reads on from 00001, whose order is finished and marked by then. No
  // step is scripted, so the run must end without asking for a key.
  Before({FileOp::OpNext, "MOBCTEXT"}, [&] { terminal.TypeAhead("{Esc}"); });
  const Outcome outcome = Run(MakeOrderPrinting);
  EXPECT_THAT(Marked(), ElementsAre("00001"));
  EXPECT_THAT(printer.paper,
              EndsWith(" \n********** PRINTING TERMINATED BY OPERATOR **********\n<3><1>\n"));
  EXPECT_EQ(outcome.next, "VRXROPTS");
  EXPECT_EQ(outcome.common.CommonNextProgram, MenuProgram);
  EXPECT_EQ(outcome.common.CommonReportOptions, Mark);
}

TEST_F(OrderRunTest, EscWhileAMarkWaitsForAnotherStationEndsTheRunWithTheOrderWaiting) {
  // Declared before the batch that is made from it, so it is destroyed after it.
  const auto contracts = OpenKeyedFile(Directory(), ContractTextRecord::FileName);
  std::optional<WriteBatch> held;
  // The second rewrite is the mark of 00002. The batch opened here holds the file, so that mark
  // has to wait while 00001 already has its own.
  Before({FileOp::OpRewrite, "MOBCTEXT", 2}, [&] { held.emplace(*contracts); });
  std::string offered;
  terminal.watchShown = [&](const Picture& screen) {
    // Row 24 is filled once the wait is announced. The text kept from row 25 also stops this from
    // pressing Esc a second time.
    if (!offered.empty() || IsBlank(RowText(screen, 24))) return;
    offered = Trim(RowText(screen, 25));
    terminal.TypeAhead("{Esc}");
  };
  const Outcome outcome = Run(MakeOrderPrinting);
  terminal.watchShown = nullptr;
  held.reset();
  EXPECT_EQ(offered, "Press <Esc> to terminate printing.");
  EXPECT_THAT(Marked(), ElementsAre("00001"));
  EXPECT_THAT(printer.paper,
              EndsWith(" \n********** PRINTING TERMINATED BY OPERATOR **********\n<3><1>\n"));
  EXPECT_THAT(printer.paper, HasSubstr("Order number:        B2\n"));  // printed, not marked
  EXPECT_EQ(outcome.next, "VRXROPTS");
  EXPECT_EQ(outcome.common.CommonNextProgram, MenuProgram);
  EXPECT_EQ(outcome.common.CommonReportOptions, Mark);

  // Order 00002 kept its print request although it was on paper, so a later run prints and marks
  // it with 00003.
  PrintOrders();
  EXPECT_THAT(Marked(), ElementsAre("00001", "00002", "00003"));
}

TEST_F(OrderRunTest, AnOrderIsMarkedOnlyWhenThePrinterHasItsLastByte) {
  PrintOrders();
  const std::string whole = std::exchange(printer.paper, "");
  // The first <1> follows directly on the last byte of order 00001, so its position is the length
  // of that order.
  const size_t firstOrder = whole.find("<1>");
  PutContracts();

  // The printer stops one byte short. Nothing may be marked yet; one more byte completes 00001,
  // and the next fault comes at the <1> behind it. Client 0010 still starts with 00001, so the
  // paper can be compared with that of the full run.
  printer.room = firstOrder - 1;
  const auto allowOneByte = [&] {
    EXPECT_THAT(Marked(), IsEmpty());
    printer.room = 1;
  };
  const Outcome outcome =
      Run(MakeOrderPrinting, {ShowsFault(), Do(allowOneByte), "\n", ShowsFault(), "{Esc}"},
          "     0010");
  EXPECT_EQ(printer.paper, whole.substr(0, firstOrder));
  EXPECT_THAT(Marked(), ElementsAre("00001"));
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.next, MenuProgram);
  EXPECT_EQ(outcome.common.CommonReportOptions, Mark + "     0010");
  EXPECT_EQ(outcome.common.CommonFileSlots, Block().CommonFileSlots);
}

TEST_F(OrderRunTest, AContractChangedWhileItIsPrintedStaysWaiting) {
  auto changed = Contract("00001");
  changed.Market = "South Coast";
  // The change lands after the order was read but before its mark is written. Writing the mark
  // anyway would put the old market back, so the record must keep the other image, print request
  // included.
  Before({FileOp::OpRewrite, "MOBCTEXT"}, [&] { Put(changed); });
  PrintOrders();
  EXPECT_EQ(Images(ContractTextRecord::FileName)[0], ImageOf(changed));
  EXPECT_THAT(Marked(), ElementsAre("00002", "00003"));
}

TEST_F(OrderRunTest, SoDoesOneWhoseLinesChangeWhileThePrinterIsOut) {
  const BuyLineRecord line = Buy("00001", "270104", "YY");
  const BuyLineRecord otherOrders = Buy("00002", "270104", "Y");
  // The rotation is no part of a line's key, so these change a line and add none.
  auto rotated = line;
  rotated.RotationInstructions[0] = "A 50% B 50%";
  auto otherOrdersRotated = otherOrders;
  otherOrdersRotated.RotationInstructions[0] = "A 50% B 50%";
  const struct {
    std::string change;
    std::function<void()> make;
    std::vector<std::string> marked;
  } cases[] = {
      {"gains a line",
       [&] { Put(BuyLineRecord{.ContractNumber = Text<5>("00001")}); },
       {"00002", "00003"}},
      {"a line changes", [&] { Put(rotated); }, {"00002", "00003"}},
      {"loses a line", [&] { Erase(line); }, {"00002", "00003"}},
      // Another station has written to the lines, but not to this order's.
      {"another order's line changes",
       [&] { Put(otherOrdersRotated); },
       {"00001", "00002", "00003"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Put(line) alone would not undo a case that added a line, as that line has a key of its own.
    for (const auto& image : Images(BuyLineRecord::FileName))
      Erase(FromImage<BuyLineRecord>(image));
    Put(line);
    Put(otherOrders);
    PutContracts();
    // With no room at all the run stops at the fault while 00001 is still unsent. The change is
    // made there, and Enter then prints the order with its old lines.
    printer.room = 0;
    Run(MakeOrderPrinting, {Do([&] {
                              c.make();
                              printer.room = FakePrinter::Plenty;
                            }),
                            "\n", Shows("Processing complete"), " "});
    EXPECT_EQ(Marked(), c.marked);
  }
}

TEST_F(OrderRunTest, AnOrderIsMarkedOnlyWhenItShowsTheLinesAsTheyAreNow) {
  Put(Buy("00001", "270104", "Y"));
  auto second = Buy("00001", "270111", "Y");
  Put(second);
  second.RotationInstructions[0] = "A 50% B 50%";
  // While the walk is between the order's two lines.
  Before({FileOp::OpNext, "MOSPOT"}, [&] { Put(second); });
  PrintOrders();
  // Both outcomes are allowed: an order that shows the new text is marked, and one that shows the
  // old text stays waiting. Only a mark on the old text fails.
  const bool showsTheChange = printer.paper.find("A 50% B 50%") != std::string::npos;
  EXPECT_EQ(Marked().size(), showsTheChange ? 3 : 2);
  EXPECT_THAT(Marked(), IsSupersetOf({"00002", "00003"}));
}

TEST_F(OrderRunTest, AMissingLayoutEndsTheRunBeforeAnythingIsPrinted) {
  Erase(layout);
  const Outcome outcome =
      Run(MakeOrderPrinting,
          {Shows("Error 244"), " ", ShowsAt({12, 21}, "00001   0010   RADIO          KQLB")},
          "000010010RADIO       KQLB");
  EXPECT_EQ(outcome.next, MenuProgram);
  // Not even a printer code may have gone out.
  EXPECT_EQ(printer.paper, "");
}

TEST(OrderPrintingProgram, PrintsTheSampleOnceThePrinterIsBack) {
  const Agency agency;
  agency.LoadSample();
  // The spool directory does not exist yet, so the printer cannot be opened until the test creates
  // it and presses Enter.
  std::ofstream(agency.Directory() / SettingsFileName) << "printer = spool/orders.txt\n";
  Tmux terminal(MenuCommand(agency.Directory(), "--start FENTROLA"));
  terminal.WaitFor(agency.Block().CommonPrinterFaultText).WaitFor("No such file or directory");
  // The printer as the settings name it, and the reason, on the row above.
  EXPECT_THAT(Lines(terminal.Capture()).at(23),
              MatchesRegex(" *spool/orders.txt: No such file or directory *"));
  create_directory(agency.Directory() / "spool");
  terminal.Type("\n").WaitFor("Processing complete.").Type(" ").WaitFor("[exit 0]");

  const auto lines = Lines(ReadFile(agency.Directory() / "spool/orders.txt"));
  // An assertion that ends the test, because the lines below are read by index.
  ASSERT_GT(lines.size(), 59U);
  EXPECT_THAT(lines[9], EndsWith("Order number:     B1001"));
  EXPECT_THAT(lines[58], HasSubstr("AUTHORIZED AGENCY SIGNATURE"));
}

}  // namespace
}  // namespace mo::test
