#include <fstream>
#include <map>
#include <thread>

#include "posting/order.h"
#include "posting_fixture.h"
#include "purge/purge_program.h"
#include "runtime/write_batch.h"
#include "support/processes.h"

namespace mo::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

std::string ReferenceOf(const ContractTextRecord& contract) {
  return OrderReferenceOf("B", contract.ContractNumber);
}
std::string ReferenceOf(const OrderControlRecord& order) {
  return OrderReferenceOf("P", order.InsertionOrderNumber);
}

/// B12 of B12-8703-001.
std::string OrderPart(std::string_view reference) {
  return std::string(reference.substr(0, reference.find('-')));
}

/// Every order's records in each file, and its own record with its marks.
struct Ledgers {
  std::map<std::string, Texts> payables, billings, orders;
  bool operator==(const Ledgers&) const = default;
};

template <class OrderRecord>
Ledgers State(const Agency& agency) {
  Ledgers state;
  for (const auto& record : agency.All<PayableOrderRecord>()) {
    state.payables[OrderPart(record.PayableReference.View())].emplace_back(ImageOf(record));
  }
  for (const auto& record : agency.All<MediaBillingRecord>()) {
    state.billings[OrderPart(record.BillingReference.View())].emplace_back(ImageOf(record));
  }
  for (const auto& order : agency.All<OrderRecord>()) {
    state.orders[ReferenceOf(order)].emplace_back(ImageOf(order));
  }
  return state;
}

/// In each file an order has all its records of before the run or all of after it. Its billing
/// is new only beside its new payables, and its marks only beside both.
void ExpectEachOrderWhole(Ledgers now, Ledgers before, Ledgers after) {
  for (const auto& [order, image] : after.orders) {
    SCOPED_TRACE(order);
    const auto isOld = [&](auto file) { return (now.*file)[order] == (before.*file)[order]; };
    const auto isNew = [&](auto file) { return (now.*file)[order] == (after.*file)[order]; };
    EXPECT_TRUE(isOld(&Ledgers::payables) || isNew(&Ledgers::payables));
    EXPECT_TRUE(isOld(&Ledgers::billings) || isNew(&Ledgers::billings));
    EXPECT_TRUE(isOld(&Ledgers::orders) || isNew(&Ledgers::orders));
    EXPECT_TRUE(isOld(&Ledgers::billings) || isNew(&Ledgers::payables)) << "new billing, old A/P";
    EXPECT_TRUE(isOld(&Ledgers::orders) || (isNew(&Ledgers::payables) && isNew(&Ledgers::billings)))
        << "marked too soon";
  }
}

/// Makes `to` hold the files of `from`, as a backup copied back would.
void CopyFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const auto& file : std::filesystem::directory_iterator(to)) remove(file.path());
  for (const auto& file : std::filesystem::directory_iterator(from)) {
    copy_file(file.path(), to / file.path().filename());
  }
}

class PostingRun : public PostingTest {
 protected:
  /// A flagged contract with one spot of 100.00 in March 1987.
  ContractTextRecord PutContract(std::string_view number, std::string_view detailLevel = "S") {
    const ContractTextRecord contract = Contract(number, detailLevel);
    Put(contract);
    Put(BuyLine(number, "870302", "Y", "1", "100.00"));
    return contract;
  }

  /// Posted with two billing records, of which Media Billing then loses one, and flagged again.
  void PutOrderThatWarns() {
    PutContract("00001", "D");
    PostContracts();
    Erase(All<MediaBillingRecord>().at(1));
    FlagAll<ContractTextRecord>();
  }

  bool KilledAfterTheBillingCommit() {
    return KilledBefore(*this, {FileOp::OpCommit, "MBMASTER", 1, /*after=*/true},
                        [&] { PostContracts(); });
  }

  void MarkBilled(size_t index) {
    MediaBillingRecord record = All<MediaBillingRecord>().at(index);
    record.BillingStatus = "I";
    Put(record);
  }

  /// Cuts a run over the files as they are now short at each point in turn, and runs it again:
  /// it is killed just before each file call and just after each commit, and each commit fails.
  template <class OrderRecord>
  void ExpectEveryCutIsPutRight(const ProgramFactory& program) {
    const Agency saved;  // for its directory
    CopyFiles(Directory(), saved.Directory());
    const Ledgers before = State<OrderRecord>(*this);
    int commits = 0;
    watchFileCall = [&](const FileCallState& call) {
      commits += call.op == FileOp::OpCommit && !call.returned ? 1 : 0;
    };
    Post(program);
    watchFileCall = nullptr;
    const Ledgers undisturbed = State<OrderRecord>(*this);
    ASSERT_NE(before, undisturbed);
    ASSERT_GE(commits, 6);

    const auto runAgain = [&] {
      ExpectEachOrderWhole(State<OrderRecord>(*this), before, undisturbed);
      Post(program);  // with no errors to count
      EXPECT_EQ(printer.paper.find("031"), std::string::npos) << "a warning on the repeat";
      EXPECT_EQ(State<OrderRecord>(*this), undisturbed);
      CopyFiles(saved.Directory(), Directory());
    };
    int call = 1;
    for (bool killed = true; killed; ++call) {
      SCOPED_TRACE(testing::Message() << "killed at call " << call);
      killed = KilledBefore(*this, {.nth = call}, [&] { Post(program); });
      runAgain();
    }
    EXPECT_GT(call, 40);
    for (int commit = 1; commit <= commits; ++commit) {
      SCOPED_TRACE(testing::Message() << "commit " << commit << " failed");
      Before({FileOp::OpCommit, "", commit}, [] {
        throw ProgramError(Error::DiskFull, "The disk is full: cannot write the file.");
      });
      EXPECT_TRUE(Post(program, {Shows("The disk is full"), " "}).failed);
      runAgain();
    }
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

TEST_F(PostingRun, AnOrdersBillingCountIsForgottenOnceItsMarkHoldsIt) {
  const auto notes = [&] { return OpenKeyedFile(Directory(), "MBMASTER")->Notes().Names(); };
  for (const char* number : {"00001", "00002", "00003"}) PutContract(number);
  // The buyer changes the second while it is posted, so its mark is refused, and it keeps its
  // count until it is posted again.
  ContractTextRecord changed = All<ContractTextRecord>().at(1);
  changed.PostFlag.Set(false);
  changed.PrintRequestFlag.Set(true);
  Before({FileOp::OpRewrite, "MOBCTEXT", 2}, [&] { Put(changed); });
  PostContracts();
  EXPECT_EQ(Marks<ContractTextRecord>(), (Texts{"N/1  ", "N/   ", "N/1  "}));
  EXPECT_EQ(notes(), Texts{"billing count 0010B2"});

  changed.PostFlag.Set(true);
  changed.PrintRequestFlag.Set(false);
  Put(changed);
  PostContracts();
  EXPECT_THAT(printer.paper, HasSubstr("030   1 billing record(s) removed from Media Billing."));
  EXPECT_THAT(printer.paper, Not(HasSubstr("031")));
  EXPECT_EQ(notes(), Texts{});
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
  EXPECT_THAT(CopyFile(), HasSubstr("-\nB1       03-15-87"));
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"N/1  "});
}

TEST_F(PostingRun, AnOrdersLinesGoOutInOneWriteAndAFaultRepeatsTheLineThatFailed) {
  PutContract("00001");
  const Agency unposted;  // for its directory
  CopyFiles(Directory(), unposted.Directory());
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
  CopyFiles(unposted.Directory(), Directory());
  printer.whileBusy = nullptr;
  Before({FileOp::OpAdd, "APORDERS"}, [&] { printer.room = secondLine + 10; });
  PostContracts(
      {Shows("Check the printer."), Do([&] { printer.room = FakePrinter::Plenty; }), "\n"});
  EXPECT_EQ(printer.paper, Concat(std::string_view(paper).substr(0, at + secondLine + 10), "<2>",
                                  std::string_view(paper).substr(at + secondLine)));
  EXPECT_EQ(CopyFile(), paper);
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

TEST_F(PostingRun, SaysForWhichFileItWaitsWhileAnotherStationWrites) {
  using namespace std::chrono_literals;
  PutContract("00001");
  const std::filesystem::path held = Directory() / "held", told = Directory() / "told";
  const auto awaitFile = [](const std::filesystem::path& marker) {
    for (int tries = 0; tries < 1000 && !exists(marker); ++tries) std::this_thread::sleep_for(10ms);
  };
  const auto station = [&](int index) {
    if (index == 0) {  // writes to A/P until the posting has said that it waits
      const auto payables = OpenKeyedFile(Directory(), "APORDERS");
      WriteBatch batch(*payables);
      std::ofstream{held};
      awaitFile(told);
      return;
    }
    awaitFile(held);
    std::string status;
    terminal.watchShown = [&](const Picture& screen) {
      if (!status.empty() || IsBlank(RowText(screen, 24))) return;
      status = RowText(screen, 24);
      std::ofstream{told};
    };
    PostContracts();
    EXPECT_EQ(Trim(status),
              "Another station is writing to the file APORDERS.DAT.  Waiting for it...");
    EXPECT_TRUE(IsBlank(RowText(terminal.shown, 24)));
    EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"N/1  "});
  };
  EXPECT_THAT(InProcesses(2, station), testing::Each(0));
}

/// Where a posting meets another station's lock on a file: the lock is taken before the run or,
/// in a run that warns, at that call of the run's.
struct Lock {
  const char* name;
  const char* file;
  std::optional<FileCallAt> takenAt;
  bool afterTheWrites;  // the order's records stand when the run waits
};

void PrintTo(const Lock& lock, std::ostream* out) {
  *out << lock.name;
}

class PostingRunWaiting : public PostingRun, public testing::WithParamInterface<Lock> {};

TEST_P(PostingRunWaiting, EndsAtEscWithTheOrderThatWaitedStillFlagged) {
  const Lock& lock = GetParam();
  PutContract("00001");
  PutContract("00002");
  // Posted before, and flagged again once Media Billing has lost a record: the run warns of it,
  // and forgets the warning in a commit of its own once it is printed.
  const bool warns = lock.takenAt.has_value();
  if (warns) {
    PostContracts();
    Erase(All<MediaBillingRecord>().at(0));
    FlagAll<ContractTextRecord>();
  }
  const auto file = OpenKeyedFile(Directory(), lock.file);
  std::optional<WriteBatch> held;
  if (warns) {
    Before(*lock.takenAt, [&] { held.emplace(*file); });
  } else {
    held.emplace(*file);
  }
  Texts waitShown;
  terminal.watchShown = [&](const Picture& screen) {
    if (!waitShown.empty() || IsBlank(RowText(screen, 24))) return;
    waitShown = {std::string(Trim(RowText(screen, 24))), std::string(Trim(RowText(screen, 25)))};
    terminal.TypeAhead("{Esc}");
  };
  const Script warning = warns ? Errors(1) : Script{};
  EXPECT_EQ(PostContracts(warning).next, "PLOVINAR");
  terminal.watchShown = nullptr;

  EXPECT_EQ(waitShown, (Texts{Concat("Another station is writing to the file ", lock.file,
                                     ".DAT.  Waiting for it..."),
                              "Press <Esc> to terminate printing."}));
  EXPECT_THAT(printer.paper, EndsWith("\n        ** WARNING ** 995 POSTING INTERRUPTED.  ANY "
                                      "POSTINGS SHOWN ABOVE HAVE ALREADY BEEN MADE TO A/P AND "
                                      "MEDIA BILLING.\n<3><1>\n"));
  EXPECT_EQ(printer.paper.find("B2 "), std::string::npos);
  EXPECT_EQ(printer.paper.find("B1 ") != std::string::npos, lock.afterTheWrites);
  const size_t records = warns ? 2 : lock.afterTheWrites ? 1 : 0;  // an order has one of each
  EXPECT_EQ(Payables().size(), records);
  EXPECT_EQ(Billings().size(), records);
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts(2, warns ? "Y/1  " : "Y/   "));

  held.reset();
  PostContracts(warning);  // which gives again the warning that was not forgotten
  EXPECT_EQ(Marks<ContractTextRecord>(), (Texts{"N/1  ", "N/1  "}));
  EXPECT_EQ(Payables(), (Texts{"B1-8703 85.00 04-30-87", "B2-8703 85.00 04-30-87"}));
}

INSTANTIATE_TEST_SUITE_P(
    Locks, PostingRunWaiting,
    testing::Values(Lock{"PayablesAtTheStart", "APORDERS", std::nullopt, false},
                    Lock{"BillingAtTheStart", "MBMASTER", std::nullopt, false},
                    Lock{"BillingAtItsWarning", "MBMASTER",
                         FileCallAt{FileOp::OpCommit, "MBMASTER", 1, /*after=*/true}, true},
                    Lock{"OrdersAtTheMark", "MOBCTEXT", std::nullopt, true}),
    [](const testing::TestParamInfo<Lock>& each) { return each.param.name; });

TEST_F(PostingRun, APrinterFaultCanBeLeftWithTheOrderStillFlagged) {
  PutContract("00001");
  Before({FileOp::OpAdd, "APORDERS"}, [&] { printer.room = 0; });
  const Outcome outcome = PostContracts({Shows("Check the printer."), "{Esc}"});
  EXPECT_EQ(outcome.next, "VRXMENU");
  EXPECT_EQ(outcome.common.CommonFileSlots, Block().CommonFileSlots);
  EXPECT_FALSE(exists(Directory() / "VMEM.A01"));
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"Y/   "});
  // The next run replaces the records that this one wrote, and has no cause for a warning.
  printer.room = FakePrinter::Plenty;
  PostContracts();
  EXPECT_THAT(printer.paper, HasSubstr("030   1 billing record(s) removed from Media Billing."));
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"N/1  "});
}

TEST_F(PostingRun, ARecordDeletedInMediaBillingIsWarnedOfAlsoAfterARunCutShort) {
  PutContract("00001", "D");
  PostContracts();
  Put(BuyLine("00001", "870309", "Y", "1", "100.00"));
  Put(BuyLine("00001", "870316", "Y", "1", "100.00"));
  FlagAll<ContractTextRecord>();
  ASSERT_TRUE(KilledBefore(*this, {FileOp::OpCommit, "MBMASTER", 1, /*after=*/true},
                           [&] { PostContracts(); }));
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"Y/2  "});
  // Of the four records that the cut-off run left, as many are lost as it added.
  Erase(All<MediaBillingRecord>().at(3));
  Erase(All<MediaBillingRecord>().at(2));
  PostContracts(Errors(1));
  EXPECT_THAT(printer.paper, HasSubstr("030   2 billing record(s) removed from Media Billing."));
  EXPECT_THAT(printer.paper, HasSubstr("** WARNING ** 031   4 record(s) originally posted."));
}

/// The counts that the paper's warnings 031 give, in their order.
Texts Warnings(std::string_view paper) {
  constexpr std::string_view Warning = "** WARNING ** 031 ";
  Texts counts;
  for (size_t at = paper.find(Warning); at != std::string::npos; at = paper.find(Warning, at + 1)) {
    counts.emplace_back(Trim(paper.substr(at + Warning.size(), 3)));
  }
  return counts;
}

TEST_F(PostingRun, AWarningIsGivenByTheRunThatFinishesTheOrder) {
  PutOrderThatWarns();
  const Agency flagged;  // for its directory
  CopyFiles(Directory(), flagged.Directory());

  // Cut off once it has decided the warning, before its lines are printed or when they may have
  // been, the next run gives it; once the order is marked, none does.
  for (const FileCallAt& cut : {FileCallAt{FileOp::OpCommit, "MBMASTER", 1, /*after=*/true},
                                FileCallAt{FileOp::OpCommit, "MBMASTER", 2}}) {
    SCOPED_TRACE(testing::Message() << "killed at commit " << cut.nth);
    CopyFiles(flagged.Directory(), Directory());
    ASSERT_TRUE(KilledBefore(*this, cut, [&] { PostContracts(); }));
    EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"Y/2  "});
    PostContracts(Errors(1));
    EXPECT_EQ(Warnings(printer.paper), Texts{"2"});
    EXPECT_THAT(printer.paper, HasSubstr("030   2 billing record(s) removed"));  // all it added
    EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"N/2  "});
    FlagAll<ContractTextRecord>();
    PostContracts();
    EXPECT_EQ(Warnings(printer.paper), Texts{});
  }

  // An order that Media Billing bills meanwhile is neither posted nor, when it has been
  // cancelled meanwhile, cancelled, but its warning is given.
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "posted");
    CopyFiles(flagged.Directory(), Directory());
    ASSERT_TRUE(KilledAfterTheBillingCommit());
    ContractTextRecord contract = All<ContractTextRecord>().at(0);
    contract.CancelFlag.Set(cancelled);
    Put(contract);
    MarkBilled(0);
    PostContracts(Errors(2));
    EXPECT_THAT(printer.paper, HasSubstr(Concat(cancelled ? "960" : "950",
                                                " Part or all of order has been billed")));
    EXPECT_EQ(Warnings(printer.paper), Texts{"2"});
    FlagAll<ContractTextRecord>();
    PostContracts(Errors(1));
    EXPECT_EQ(Warnings(printer.paper), Texts{});
  }

  // A run that fails at the mark has printed the warning, and has forgotten it.
  CopyFiles(flagged.Directory(), Directory());
  Before({FileOp::OpRewrite, "MOBCTEXT"},
         [] { throw ProgramError(Error::DiskFull, "The disk is full: cannot write the file."); });
  EXPECT_TRUE(PostContracts({Shows("The disk is full"), " "}).failed);
  EXPECT_EQ(Warnings(printer.paper), Texts{"2"});
  PostContracts();
  EXPECT_EQ(Warnings(printer.paper), Texts{});
}

TEST_F(PostingRun, EveryWarningKeptIsGivenUntilTheOrdersLinesArePrinted) {
  PutOrderThatWarns();
  const Agency flagged;  // for its directory
  CopyFiles(Directory(), flagged.Directory());

  // A run that loses the printer, whose operator then stops it, has printed none.
  Before({FileOp::OpAdd, "APORDERS"}, [&] { printer.room = 0; });
  PostContracts({Shows("Check the printer."), "{Esc}"});
  printer.room = FakePrinter::Plenty;
  EXPECT_EQ(Marks<ContractTextRecord>(), Texts{"Y/2  "});
  PostContracts(Errors(1));
  EXPECT_EQ(Warnings(printer.paper), Texts{"2"});

  // A warning of a second run cut short joins that of the first. The second run expects the
  // three records that the first left.
  CopyFiles(flagged.Directory(), Directory());
  Put(BuyLine("00001", "870309", "Y", "1", "100.00"));
  ASSERT_TRUE(KilledAfterTheBillingCommit());
  Erase(All<MediaBillingRecord>().at(2));
  ASSERT_TRUE(KilledAfterTheBillingCommit());
  PostContracts(Errors(2));
  EXPECT_EQ(Warnings(printer.paper), (Texts{"2", "3"}));

  // A warning kept that is no count is still one, of the order's own count, and the others stand.
  // The run's own warning follows them.
  CopyFiles(flagged.Directory(), Directory());
  OpenKeyedFile(Directory(), "MBMASTER")->Notes().Write("billing warnings 0010B1", "4 x 5");
  PostContracts(Errors(4));
  EXPECT_EQ(Warnings(printer.paper), (Texts{"4", "2", "5", "2"}));
}

TEST_F(PostingRun, ANoteOfTheBillingCountThatHoldsNoSoundCountLeavesTheOrdersOwn) {
  PutContract("00001", "D");
  PostContracts();
  const Agency posted;  // for its directory
  CopyFiles(Directory(), posted.Directory());
  for (const std::string damaged :
       {"abc", "", "-1", "6x", "+6", "6.0", "1e1", "12345678901234567890"}) {
    for (const bool lost : {false, true}) {
      SCOPED_TRACE(testing::Message() << '"' << damaged << (lost ? "\", records lost" : "\""));
      CopyFiles(posted.Directory(), Directory());
      OpenKeyedFile(Directory(), "MBMASTER")->Notes().Write("billing count 0010B1", damaged);
      // Media Billing may have lost them all.
      if (lost) {
        for (const auto& record : All<MediaBillingRecord>()) Erase(record);
      }
      FlagAll<ContractTextRecord>();
      PostContracts(lost ? Errors(1) : Script{});
      EXPECT_EQ(Warnings(printer.paper), lost ? Texts{"2"} : Texts{});
    }
  }
}

TEST_F(PostingRun, AnOrderGivenTheNumberOfOneThatWasPurgedIsPostedAsNew) {
  const OrderControlRecord order = InsertionOrder("00001");
  const auto putOrders = [&] {
    PutContract("00001", "D");
    Put(order);
    Put(Terms(order, "1", "D"));
    Put(Insertion(order, "880301", "001", "100.00"));
  };
  putOrders();
  PostContracts();
  PostInsertions();
  // Both are billed and cleared in A/P and Media Billing, and lose their lines and insertions,
  // so the purge removes them.
  for (const auto& record : All<MediaBillingRecord>()) Erase(record);
  for (const auto& record : All<PayableOrderRecord>()) Erase(record);
  for (const auto& line : All<BuyLineRecord>()) Erase(line);
  for (const auto& insertion : All<InsertionRecord>()) Erase(insertion);
  Agency::Run(MakePurge, {"{PgDn}y\n"});
  ASSERT_TRUE(All<ContractTextRecord>().empty());
  ASSERT_TRUE(All<OrderControlRecord>().empty());

  // The numbers have come round.
  putOrders();
  PostContracts();
  EXPECT_THAT(printer.paper, Not(HasSubstr("031")));
  PostInsertions();
  EXPECT_THAT(printer.paper, Not(HasSubstr("031")));
}

TEST_F(PostingRun, ABroadcastRunCutShortIsPutRightByTheNext) {
  PutContract("00001", "D");
  PutContract("00002", "S");
  PostContracts();
  ContractTextRecord cancelled = All<ContractTextRecord>().at(1);
  cancelled.CancelFlag.Set(true);
  Put(cancelled);
  Put(BuyLine("00001", "870323", "YY", "2", "50.00"));
  PutContract("00003", "S");
  FlagAll<ContractTextRecord>();
  ExpectEveryCutIsPutRight<ContractTextRecord>(MakeBroadcastPosting);
}

TEST_F(PostingRun, AnInsertionRunCutShortIsPutRightByTheNext) {
  const auto putOrder = [&](std::string_view number, std::string_view detailLevel) {
    const OrderControlRecord order = InsertionOrder(number);
    Put(order);
    Put(Terms(order, "1", detailLevel));
    Put(Insertion(order, "880301", "001", "100.00"));
    return order;
  };
  const OrderControlRecord changed = putOrder("00001", "D");
  putOrder("00002", "S");
  PostInsertions();
  Put(Insertion(changed, "880401", "002", "50.00"));
  OrderControlRecord cancelled = All<OrderControlRecord>().at(1);
  cancelled.CancelFlag.Set(true);
  Put(cancelled);
  putOrder("00003", "S");
  FlagAll<OrderControlRecord>();
  ExpectEveryCutIsPutRight<OrderControlRecord>(MakeInsertionPosting);
}

}  // namespace
}  // namespace mo::test
