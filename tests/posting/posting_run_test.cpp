#include "posting_fixture.h"
#include "support/processes.h"

namespace mo::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class PostingRun : public PostingTest {
 protected:
  /// A flagged contract with one spot of 100.00 in March 1987.
  ContractTextRecord PutContract(std::string_view number, std::string_view detailLevel = "S") {
    const ContractTextRecord contract = Contract(number, detailLevel);
    Put(contract);
    Put(BuyLine(number, "870302", "Y", "1", "100.00"));
    return contract;
  }

  void MarkBilled(size_t index) {
    MediaBillingRecord record = All<MediaBillingRecord>().at(index);
    record.BillingStatus = "I";
    Put(record);
  }

  /// Kills a run over the files as they are now at each of its file calls in turn.
  template <class OrderRecord>
  void ExpectEveryKillIsPutRight(const ProgramFactory& program) {
    const auto state = [&] {
      return std::array{Images("APORDERS"), Images("MBMASTER"), Images(OrderRecord::FileName)};
    };
    const auto before = state();
    Post(program);
    const auto undisturbed = state();
    ASSERT_NE(before[1], undisturbed[1]);

    int fatalCall = 0;
    for (bool killed = true; killed;) {
      for (const auto& record : All<PayableOrderRecord>()) Erase(record);
      for (const auto& record : All<MediaBillingRecord>()) Erase(record);
      PutImages("APORDERS", before[0]);
      PutImages("MBMASTER", before[1]);
      PutImages(OrderRecord::FileName, before[2]);
      killed = KilledBefore(*this, {.nth = ++fatalCall}, [&] { Post(program); });
      // Whether the second run warns about the count of records depends on the point of the kill.
      terminal.Play({"{Esc}"});
      const auto context = Start();
      context->common.CommonReportOptions = "MU";
      program(*context)->Run();
      ASSERT_EQ(state(), undisturbed) << "killed at call " << fatalCall;
    }
    EXPECT_GT(fatalCall, 40);
  }
};

TEST_F(PostingRun, WithNothingFlaggedItSaysSoAndReturnsToTheMenu) {
  ContractTextRecord contract = Contract("00042", "S");
  contract.PostFlag.Set(false);
  Put(contract);
  EXPECT_EQ(PostContracts({ShowsAt({20, 13}, "CLIENT  MEDIA TYPE    VENDOR  ORDER NO.    DATE"),
                           ShowsAt({21, 13}, " 0010   RADIO          KQLB   B00042    03-15-87"),
                           Shows("Press <Esc> to terminate printing.")})
                .next,
            "VRXMENU");
  EXPECT_THAT(printer.paper, EndsWith("-\n\nTHERE ARE NO RECORDS TO POST.\n<3><1>\n"));

  OrderControlRecord order = InsertionOrder("00042");
  order.PostFlag.Set(false);
  Put(order);
  EXPECT_EQ(
      PostInsertions({ShowsAt({21, 14}, "0010   TV             COUR   DAY    P00042    02-15-88")})
          .next,
      "VRXMENU");
  EXPECT_THAT(printer.paper,
              EndsWith("-\n\n" + std::string(26, ' ') + "There are no records to post.\n<3><1>\n"));
  EXPECT_EQ(CopyFile(), printer.paper);
}

TEST_F(PostingRun, PostingAgainReplacesTheOrdersOwnRecordsOnly) {
  PutContract("00012", "D");
  PutContract("00123", "D");
  PostContracts();
  ContractTextRecord contract = All<ContractTextRecord>().at(0);
  contract.PostFlag.Set(true);
  contract.DetailLevel = "S";
  Put(contract);
  Put(BuyLine("00012", "870309", "Y", "1", "100.00"));
  PostContracts();
  EXPECT_EQ(Payables(), (Texts{"B12-8703 170.00 04-30-87", "B123-8703 85.00 04-30-87"}));
  EXPECT_EQ(Billings(), (Texts{"B12-8703-001 200.00 03-87", "B123-8703-001 0.00 03-87",
                               "B123-8703-002 100.00 03-87"}));
}

TEST_F(PostingRun, ReportsChecksCancellationsAndBilledOrders) {
  for (const char* number : {"00001", "00002", "00003", "00004", "00005"}) PutContract(number, "D");
  PostContracts();
  MarkBilled(1);
  MarkBilled(2);
  MarkBilled(3);
  Erase(All<MediaBillingRecord>().at(4));
  auto contracts = All<ContractTextRecord>();
  contracts[1].CancelFlag.Set(true);
  contracts[2].CancelFlag.Set(true);
  contracts[2].MediaType = "GONE";  // a cancellation does not need it
  contracts[3].MediaType = "GONE";
  contracts[4].VendorCode = "GONE";
  for (const auto& contract : contracts) Put(contract);
  FlagAll<ContractTextRecord>();
  Texts payables = Images("APORDERS");
  Texts billings = Images("MBMASTER");

  terminal.beeps = 0;
  EXPECT_EQ(PostContracts(Errors(5)).next, "PLOVINAR");
  EXPECT_EQ(terminal.beeps, 2);  // at the count, and at the key that is no answer
  ExpectReport("broadcast_messages");
  EXPECT_EQ(Marks<ContractTextRecord>(), (Texts{"N/2  ", "N/2  ", "N/   ", "Y/2  ", "Y/2  "}));
  payables.erase(payables.begin() + 2);
  billings.erase(billings.begin() + 4);
  EXPECT_EQ(Images("APORDERS"), payables);
  EXPECT_EQ(Images("MBMASTER"), billings);
}

TEST_F(PostingRun, CommitsAnOrderBeforeItsLinesArePrintedAndMarksItAfter) {
  PutContract("00001");
  PostContracts();
  FlagAll<ContractTextRecord>();
  Put(BuyLine("00001", "870309", "Y", "1", "200.00"));
  // The printer fails at the order's first line, once its records have been written.
  Before({FileOp::OpAdd, "APORDERS"}, [&] { printer.room = 0; });
  const auto meanwhile = [&] {
    // Another station could write to both files now, and sees the order's new records.
    EXPECT_EQ(Payables(), Texts{"B1-8703 255.00 04-30-87"});
    EXPECT_EQ(Billings(), Texts{"B1-8703-001 300.00 03-87"});
    EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"Y/1  "});
    EXPECT_THAT(printer.paper, EndsWith("-\n"));
    printer.room = FakePrinter::Plenty;
  };
  const Outcome outcome = PostContracts({Shows("Check the printer."), Do(meanwhile), "\n"});
  EXPECT_FALSE(outcome.failed);
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"N/1  "});
  EXPECT_THAT(printer.paper, HasSubstr("030   1 billing record(s) removed from Media Billing."));
}

TEST_F(PostingRun, AnotherStationsChangeOfTheOrderStands) {
  ContractTextRecord changed = PutContract("00001");
  PutContract("00002");
  changed.CancelFlag.Set(true);
  Before({FileOp::OpRewrite, "MOBCTEXT"}, [&] { Put(changed); });
  PostContracts();
  EXPECT_EQ(Marks<ContractTextRecord>(), (Texts{"Y/   ", "N/1  "}));
}

TEST_F(PostingRun, EscEndsTheRunAfterTheNextOrder) {
  for (const char* number : {"00001", "00002", "00003", "00004"}) PutContract(number);
  Before({FileOp::OpAdd, "APORDERS"}, [&] { terminal.TypeAhead("{F10}{Esc}"); });
  EXPECT_EQ(PostContracts().next, "PLOVINAR");
  EXPECT_EQ(Marks<ContractTextRecord>(), (Texts{"N/1  ", "N/1  ", "N/1  ", "Y/   "}));
  EXPECT_THAT(printer.paper,
              EndsWith("\n        ** WARNING ** 995 POSTING INTERRUPTED.  ANY POSTINGS SHOWN ABOVE "
                       "HAVE ALREADY BEEN MADE TO A/P AND MEDIA BILLING.\n<3><1>\n"));
}

TEST_F(PostingRun, WithoutMediaBillingOnlyPayablesAreWritten) {
  settings.billing = false;
  PutContract("00001", "S");
  PutContract("00002", "D");
  for (const char* number : {"00001", "00002"}) Put(BuyLine(number, "870309", "Y", "1", "100.00"));
  for (const char* name : {"MBTYPE.DAT", "MBMASTER.DAT"}) remove(Directory() / name);
  PostContracts();
  EXPECT_EQ(Marks<ContractTextRecord>(), (Texts{"N/1  ", "N/4  "}));
  EXPECT_THAT(printer.paper,
              HasSubstr("\n" + With(std::string(120, ' '),
                                    {{44, "MB"}, {75, "0.00"}, {94, "-"}, {115, "0.00\n"}})));
  FlagAll<ContractTextRecord>();
  PostContracts(Errors(2));
  EXPECT_THAT(printer.paper, HasSubstr("** WARNING ** 031   4 record(s) originally posted."));
  EXPECT_EQ(Payables(), (Texts{"B1-8703 170.00 04-30-87", "B2-8703 170.00 04-30-87"}));
}

TEST_F(PostingRun, ARecordAndItsDescriptionStayOnOnePage) {
  // Seven orders of 7 lines fill the page to line 58; the eighth has room for only two more.
  for (int number = 1; number <= 8; ++number) PutContract(ZeroFilled(number, 5));
  PostContracts();
  const Texts lines = Lines(printer.paper);
  EXPECT_THAT(lines.at(58), HasSubstr("AP  B8-8703"));
  EXPECT_EQ(lines.at(59), "<1>");
  EXPECT_EQ(lines.at(60), "<2>");
  EXPECT_THAT(lines.at(61), EndsWith("Page    2"));
  EXPECT_THAT(lines.at(68), HasSubstr("MB  B8-8703-001"));
}

TEST_F(PostingRun, TextIsPrintedAsUtf8AndCodesAsTheyAre) {
  ContractTextRecord contract = PutContract("00001");
  contract.Market =
      "Qu\x82"
      "bec";
  Put(contract);
  CommonBlock block = Block("MU");
  block.CommonPrinterCodes.second = "\x1B\x82";
  RunFrom(block, MakeBroadcastPosting);
  EXPECT_THAT(printer.paper, StartsWith("\x1B\x82\n"));
  EXPECT_THAT(printer.paper, HasSubstr("Market:   Québec"));
}

TEST_F(PostingRun, APrinterFaultIsRetriedWithTheWholeLine) {
  PutContract("00001");
  Before({FileOp::OpFirst, "MOBCTEXT"}, [&] { printer.room = 12; });
  PostContracts({Shows("Check the printer."), ShowsAt({24, 34}, "Out of paper."), "\n",
                 Shows("Check the printer."), Do([&] { printer.room = FakePrinter::Plenty; }), "\n",
                 Shows("Press <F10> to suspend printing.")});
  EXPECT_EQ(terminal.beeps, 2);
  EXPECT_THAT(printer.paper, HasSubstr("-\nB1       03-<2>B1       03-15-87"));
  EXPECT_THAT(CopyFile(), HasSubstr("-\n<2>B1       03-15-87"));
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"N/1  "});
}

TEST_F(PostingRun, AnOrdersLinesGoOutInOneWriteAndAFaultRepeatsTheLineThatFailed) {
  PutContract("00001");
  const Texts contracts = Images("MOBCTEXT");
  std::vector<std::string> writes;
  printer.whileBusy = [&](std::string_view bytes) { writes.emplace_back(bytes); };
  PostContracts();
  const std::string paper = printer.paper;
  const auto block = std::ranges::find_if(writes, [](const std::string& bytes) {
    return bytes.starts_with("B1 ") && bytes.ends_with("010 End of posting for this order.\n\n");
  });
  ASSERT_NE(block, writes.end());
  const size_t at = paper.find(*block);
  const size_t secondLine = block->find('\n') + 1;
  ASSERT_LT(secondLine + 10, block->find('\n', secondLine));

  // Posted again from the start, the printer fails ten bytes into the block's second line.
  for (const auto& record : All<PayableOrderRecord>()) Erase(record);
  for (const auto& record : All<MediaBillingRecord>()) Erase(record);
  PutImages("MOBCTEXT", contracts);
  printer.whileBusy = nullptr;
  Before({FileOp::OpAdd, "APORDERS"}, [&] { printer.room = secondLine + 10; });
  PostContracts(
      {Shows("Check the printer."), Do([&] { printer.room = FakePrinter::Plenty; }), "\n"});
  const auto withRetry = [&](size_t sentBefore) {
    return Concat(std::string_view(paper).substr(0, at + sentBefore), "<2>",
                  std::string_view(paper).substr(at + secondLine));
  };
  EXPECT_EQ(printer.paper, withRetry(secondLine + 10));
  EXPECT_EQ(CopyFile(), withRetry(secondLine));
}

TEST_F(PostingRun, TheCounterLineIsPaintedBeforeTheRunWaitsForThePrinter) {
  PutContract("00001");
  PutContract("00002");
  std::string painted;
  printer.whileBusy = [&](std::string_view bytes) {
    if (bytes.starts_with("B2 ")) painted = RowText(terminal.shown, 21);
  };
  PostContracts();
  EXPECT_THAT(painted, HasSubstr("B00002"));
}

TEST_F(PostingRun, APrinterFaultCanBeLeftWithTheOrderStillFlagged) {
  PutContract("00001");
  Before({FileOp::OpAdd, "APORDERS"}, [&] { printer.room = 0; });
  const Outcome outcome = PostContracts({Shows("Check the printer."), "{Esc}"});
  EXPECT_EQ(outcome.next, "VRXMENU");
  EXPECT_EQ(outcome.common.CommonFileSlots, Block().CommonFileSlots);
  EXPECT_FALSE(exists(Directory() / "VMEM.A01"));
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"Y/   "});
}

TEST_F(PostingRun, AKilledBroadcastRunIsPutRightByTheNext) {
  PutContract("00001", "D");
  PutContract("00002", "S");
  PostContracts();
  ContractTextRecord cancelled = All<ContractTextRecord>().at(1);
  cancelled.CancelFlag.Set(true);
  Put(cancelled);
  Put(BuyLine("00001", "870323", "YY", "2", "50.00"));
  PutContract("00003", "S");
  FlagAll<ContractTextRecord>();
  ExpectEveryKillIsPutRight<ContractTextRecord>(MakeBroadcastPosting);
}

TEST_F(PostingRun, AKilledInsertionRunIsPutRightByTheNext) {
  const OrderControlRecord order = InsertionOrder("00001");
  Put(order);
  Put(Terms(order, "1", "D"));
  Put(Insertion(order, "880301", "001", "100.00"));
  PostInsertions();
  Put(Insertion(order, "880401", "002", "50.00"));
  FlagAll<OrderControlRecord>();
  ExpectEveryKillIsPutRight<OrderControlRecord>(MakeInsertionPosting);
}

}  // namespace
}  // namespace mo::test
