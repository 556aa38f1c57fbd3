/*
 * Runs the selection steps of the calendar and the schedule against an agency's files and looks at
 * the work file MOBCAA01 that they leave for printing. A selected buy line becomes a work record
 * that starts with its sort keys, so the order of the records is checked along with their content.
 * Other cases follow the common block handed to the next program, the number of file calls, and
 * the way out when nothing is selected or an add is refused.
 */
#include "calendars/buy_selection.h"

#include <map>

#include "calendars/broadcast_agency.h"
#include "calendars/report_options.h"
#include "calendars/selection_step.h"
#include "calendars/work_records.h"

namespace mo::test {
namespace {

using testing::ElementsAre;

class BuySelection : public testing::Test {
 protected:
  /// The sort keys, the entry number and the contract number of every work record.
  std::vector<std::string> Select(const ProgramFactory& step, std::string_view options) {
    // An image opens with eight places of sort keys, two of entry number and five of contract
    // number, which makes the 15 kept below.
    EXPECT_FALSE(agency.Run(step, {}, options).failed);
    std::vector<std::string> selected = agency.Images("MOBCAA01");
    for (std::string& image : selected) image.resize(15);
    return selected;
  }

  // Keeps the last digit of each contract number, so a case needs contracts that differ in that
  // digit.
  std::string Contracts(const ProgramFactory& step, std::string_view options) {
    std::string digits;
    for (const std::string& start : Select(step, options)) digits += start.back();
    return digits;
  }

  BroadcastAgency agency;
};

TEST_F(BuySelection, CopiesTheLineAndChainsToThePrintingStep) {
  const Buy buy{.campaign = "WNTR", .product = "DARK", .weeks = "YNY"};
  agency.Add({buy, {.contract = "01002", .cancelled = true}});
  const Outcome outcome = agency.Run(MakeCalendarSelection,
                                     {Shows("Prepare to Print a Broadcast Calendar"),
                                      ShowsAt({21, 24}, "0010           2                 1")},
                                     "010127P");
  EXPECT_EQ(outcome.next, "TORMAVI2");
  EXPECT_EQ(outcome.common.CommonReportOptions, "010127P");
  // The work record is the sort keys with a blank entry number, 33 characters of the line, the
  // contract's campaign and product, the next 459 characters and three blanks. Sequence P puts the
  // product first in the keys, but the copied codes stay campaign first.
  const std::string line(ImageOf(LineOf(buy)));
  EXPECT_THAT(agency.Images("MOBCAA01"), ElementsAre("DARKWNTR  " + line.substr(0, 33) +
                                                     "WNTRDARK" + line.substr(33, 459) + "   "));
}

// The options start with a month count and the first month: 021226 is two months from December
// 2026. A line is taken for a week flagged Y in one of them, so 00004, whose January week is N,
// comes in with February.
TEST_F(BuySelection, TakesALineThatRunsInABroadcastMonthOfTheReport) {
  agency.Add({{.contract = "00001", .start = "261228"},
              {.contract = "00002", .start = "261227"},  // a Sunday, in the week of the 21st
              {.contract = "00003", .start = "261227", .weeks = "NY"},
              {.contract = "00004", .start = "270125", .weeks = "NY"},
              {.contract = "00005", .start = "271220"},
              {.contract = "00006", .start = "271227"}});
  // The first week is flagged N, and the Y week starts on 28 December, after the end date set
  // here. No choice of months finds this line; it appears when the schedule is not limited to
  // months.
  BuyLineRecord ended = LineOf({.contract = "00007", .start = "261221", .weeks = "NY"});
  ended.EndDate = DateField::FromCompact("261227");
  agency.Put(ended);

  EXPECT_EQ(Contracts(MakeCalendarSelection, "010127M"), "13");
  EXPECT_EQ(Contracts(MakeCalendarSelection, "021226M"), "123");
  // The week of 27 December 2027 belongs to January 2028, so 00006 would come in if the thirteenth
  // month were kept.
  EXPECT_EQ(Contracts(MakeCalendarSelection, "130127M"), "1345") << "cut to twelve months";
  EXPECT_EQ(Contracts(MakeScheduleSelection, LeftAligned("M0010", 27) + "990127"), "1345");
  EXPECT_EQ(Contracts(MakeScheduleSelection, "M0010"), "1234567") << "all months";
}

// The number counts entries with a client, not their places: index 1 has none and is passed over,
// index 3 selects nothing yet uses up number 3, and index 19 becomes 4. A line is written once for
// each entry it fits, and the entry number outranks the codes in the order.
TEST_F(BuySelection, NumbersTheEntriesThatNameAClient) {
  agency.AddMixedBuys();
  auto options = FromImage<CalendarOptions>("120127C");
  options.Entries[0] = FromImage<SelectionEntry>("0020");
  options.Entries[1] = FromImage<SelectionEntry>("    TV");
  options.Entries[2] = FromImage<SelectionEntry>("0010RADIO           DARK");
  options.Entries[3] = FromImage<SelectionEntry>("0015");
  options.Entries[19] = FromImage<SelectionEntry>("0010            WNTR");
  EXPECT_THAT(
      Select(MakeCalendarSelection, ImageOf(options)),
      ElementsAre("         101005", "WNTRDARK 201001", "WNTRDARK 201001", "WNTRCOLD 401002",
                  "WNTRDARK 401001", "WNTRDARK 401001", "WNTRDARK 401003"));
}

// If the codes and the cancel flag stayed from the contract read before, 01003 would be dropped as
// cancelled and 01005 would sort under WARM.
TEST_F(BuySelection, ALineWhoseContractIsMissingHasNoneOfTheCodesOfTheContractBefore) {
  agency.Add({{.contract = "01001", .campaign = "WNTR", .product = "DARK"},
              {.contract = "01002", .campaign = "COLD", .cancelled = true},
              {.contract = "01004", .campaign = "WARM"}});
  agency.Put(LineOf({.contract = "01003"}));  // after a cancelled contract
  agency.Put(LineOf({.contract = "01005"}));  // after one with a campaign
  EXPECT_THAT(
      Select(MakeCalendarSelection, "010127C"),
      ElementsAre("          01003", "          01005", "WARM      01004", "WNTRDARK  01001"));
}

TEST_F(BuySelection, ReadsTheContractsOnceForEveryClientAndByAWalkForOne) {
  agency.AddMany(1, 20);
  std::map<FileOp, int> calls;
  agency.watchFileCall = [&](const FileCallState& call) {
    if (call.FileName == "MOBCTEXT") ++calls[call.op];
  };
  using enum FileOp;
  EXPECT_THAT(Select(MakeCalendarSelection, "010127M"), testing::SizeIs(20));
  EXPECT_EQ(calls[OpFirst], 1);
  EXPECT_EQ(calls[OpNext], 20);  // the last finds the end
  EXPECT_EQ(calls[OpReadKey] + calls[OpReadGreaterEqual], 0);
  calls.clear();
  EXPECT_THAT(Select(MakeScheduleSelection, "M0010"), testing::SizeIs(20));
  // The walk begins with one positioned read and ends at the contract of the last line, so twenty
  // contracts take 1 + 19 reads and the end of the file is not reached.
  EXPECT_EQ(calls[OpReadGreaterEqual], 1);
  EXPECT_EQ(calls[OpNext], 19);
  EXPECT_EQ(calls[OpFirst] + calls[OpReadKey], 0);
}

TEST_F(BuySelection, TheScheduleFiltersTheLinesOfItsClient) {
  agency.AddMixedBuys();
  agency.Add({{.contract = "01006", .cancelled = true}});
  // The code behind the client is a campaign under C and a product under P and X; under M, NONE
  // holds back no line. A repeated digit means several lines of one contract.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"M0010NONE", "11234"}, {"C0010WNTR", "1123"}, {"P0010DARK", "113"},
      {"X0010COLD", "2"},     {"M0010    TV", "3"},  {"M0010                KQLB", "113"},
      {"C0020", "5"}};
  for (const auto& [options, contracts] : cases) {
    EXPECT_EQ(Contracts(MakeScheduleSelection, options), contracts) << options;
  }
  // The schedule's key has the product alone, where the calendar's key has the campaign beside it.
  EXPECT_THAT(Select(MakeScheduleSelection, "P0010COLD"), ElementsAre("COLD      01002"));
  EXPECT_TRUE(agency.HasFile("BCSCHA01DAT"));
}

TEST_F(BuySelection, HandsTheOptionsBackWhenNothingIsSelected) {
  agency.AddMixedBuys();
  // A blank month count in the calendar, a schedule without a client and a month count of 00
  // select nothing. For the schedule 00 differs from blank months, which take every month.
  const struct {
    ProgramFactory step;
    std::string name, options;
  } cases[] = {{MakeCalendarSelection, "TORMAVI1", "  0127M"},
               {MakeScheduleSelection, "WESQUIN1", "M"},
               {MakeScheduleSelection, "WESQUIN1", LeftAligned("M0010", 27) + "000127"}};
  for (const auto& [step, name, options] : cases) {
    // The three cases share one terminal, so the count must start again for each.
    agency.terminal.beeps = 0;
    const Outcome outcome = agency.Run(
        step,
        {Shows("No records selected.  Press <Esc> to check your selections and try again."),
         Lacks("PROCESSING STATUS"), "{Esc}"},
        options);
    EXPECT_EQ(agency.terminal.beeps, 1);
    EXPECT_EQ(outcome.next, "VRXROPTS");
    EXPECT_EQ(outcome.common.CommonChainFlag, "2");
    EXPECT_EQ(outcome.common.CommonProgramName, name);
    EXPECT_EQ(outcome.common.CommonReportOptions, "\xFF" + options);
    EXPECT_THAT(outcome.common.CommonFileSlots, testing::Each(false));
    EXPECT_THAT(agency.Images("MOBCAA01"), testing::IsEmpty());
  }
}

TEST_F(BuySelection, AddsTheWorkRecordsInBatches) {
  // Two full batches and one record over: the third commit has to come from the end of the run,
  // not from a full batch.
  constexpr int Count = 2 * SelectionStep::AddsInABatch + 1;
  agency.AddMany(1, Count);
  int commits = 0;
  agency.watchFileCall = [&](const FileCallState& call) {
    commits += call.op == FileOp::OpCommit && call.FileName == "MOBCA?" && call.returned;
  };
  const std::vector<std::string> selected = Select(MakeCalendarSelection, "010127M");
  EXPECT_EQ(commits, 3);
  ASSERT_EQ(selected.size(), Count);
  for (int i = 0; i < Count; ++i) EXPECT_THAT(selected[i], testing::EndsWith(ZeroFilled(i + 1, 5)));
}

TEST_F(BuySelection, AWorkRecordThatIsRefusedEndsTheRun) {
  agency.Add({{}});
  EXPECT_EQ(agency.Run(MakeScheduleSelection, {}, "M0010").next, "WESQUIN2");
  // These records go into the next run's new work file, so its first add meets a record that is
  // already there.
  const auto taken = agency.Images("MOBCAA01");
  // Once the work file is made, and before the first add begins a batch.
  agency.Before({FileOp::OpClose, "ADIDX"}, [&] { agency.PutImages("MOBCAA01", taken); });
  // This write would wait for a batch that stood while the error box waits.
  const auto writeToWorkFile = [&] { agency.PutImages("MOBCAA01", {"written meanwhile"}); };
  const Outcome outcome =
      agency.Run(MakeScheduleSelection, {Shows("Error 246"), Do(writeToWorkFile), "\n"}, "M0010");
  EXPECT_EQ(outcome.next, "VRXMENU");
  EXPECT_THAT(outcome.common.CommonFileSlots, testing::Each(false));
}

}  // namespace
}  // namespace mo::test
