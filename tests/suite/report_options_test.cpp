/*
 * Drives the form that asks for a report's options and checks the option text it passes on. Each
 * test names a report in the common block, plays keys and compares the next program and the
 * options, joined by a colon. The expected texts have fixed columns, so padding and the order of
 * fields count as much as the values.
 */
#include "suite/report_options_program.h"
#include "support/agency.h"

namespace mo::test {
namespace {

class ReportOptions : public testing::Test {
 protected:
  void SetUp() override { agency.LoadSample(); }

  /// The program chained to, and the options that it gets.
  std::string Ask(std::string_view report, const Script& script, std::string_view options = "") {
    // The form learns which report it is for from CommonProgramName, and the options of an earlier
    // round come in with the block.
    CommonBlock block = agency.Block(options);
    block.CommonProgramName = report;
    const Outcome outcome = agency.RunFrom(block, MakeReportOptions, script);
    return outcome.next + ":" + outcome.common.CommonReportOptions;
  }

  Agency agency;
};

TEST_F(ReportOptions, ForOrdersTakeOnlyCodesOnFileAndShowWhatWasHandedBack) {
  // Entries are filled up to their columns: 1002 becomes 01002, 10 becomes 0010, and TV takes
  // twelve characters. The search with F4 turns kv into KVNT.
  EXPECT_EQ(Ask("FENTROLA", {"7{F9}", Shows("Not in file"), "1002\n10\nmagazine\n",
                             CursorAt({11, 31}), "tv\n{F4}kv\n"}),
            "FENTROLA:010020010TV          KVNT");
  // The leading \xFF marks options as handed back, so the form shows them again; the result no
  // longer has the mark. Without it, below, the same text is not shown, and Esc passes it on
  // unchanged.
  EXPECT_EQ(Ask("FENTROLA", {Shows("Pinecrest"), "{F9}"}, "\xFF     0020"),
            "FENTROLA:" + LeftAligned("     0020", 25));
  EXPECT_EQ(Ask("FENTROLA", {Lacks("Pinecrest"), "{Esc}"}, "     0020"), "VRXMENU:     0020");
}

TEST_F(ReportOptions, ForCalendarsFillAllTwentyEntries) {
  // Nine characters come before the entries, and each entry has 4 + 12 + 4 + 4 = 24. The twentieth
  // therefore starts at 9 + 19 * 24 = 465 and ends at 489, where the last letter follows.
  EXPECT_EQ(Ask("TORMAVI1",
                {"13\n", CursorAt({3, 31}), "3\n11\n99\n", CursorAt({4, 34}),
                 "27\nc\np\nb\n:\n10\ntv\nsprg\ncold{PgDn}{ShiftTab}{ShiftTab}{ShiftTab}20{F9}"}),
            "TORMAVI1:" + LeftAligned("031127CB:0010TV          SPRGCOLD", 465) +
                LeftAligned("0020", 24) + "P");
  EXPECT_EQ(Ask("RUDOMEL1", {"{F9}"}), "RUDOMEL1:" + LeftAligned("120127M", 489) + "S");
}

TEST_F(ReportOptions, StartBroadcastReportsAtTodaysBroadcastMonth) {
  // December 2026 ends on Sunday the 27th; the insertion calendar counts calendar months. The
  // months are as the options hold them, month first.
  for (const auto& [day, broadcastMonth, calendarMonth] :
       std::vector<std::tuple<int, std::string, std::string>>{{27, "1226", "1226"},
                                                              {29, "0127", "1226"}}) {
    SCOPED_TRACE(day);
    agency.clock.now = {2026, 12, day, 9, 5};
    EXPECT_EQ(Ask("TORMAVI1", {"{F9}"}),
              "TORMAVI1:" + LeftAligned("12" + broadcastMonth + "MG|", 489) + "S");
    EXPECT_EQ(Ask("WESQUIN1", {"10{F9}"}),
              "WESQUIN1:M0010" + std::string(20, ' ') + "NG  " + broadcastMonth + "S");
    EXPECT_EQ(Ask("RUDOMEL1", {"{F9}"}),
              "RUDOMEL1:" + LeftAligned("12" + calendarMonth + "M", 489) + "S");
  }
}

TEST_F(ReportOptions, ForTheScheduleNeedAClientAndCheckTheGroupByTheSequence) {
  // The options are not in the order of the keys: the y typed last stands before the B. The two
  // bare Enters keep the month and year offered, 01 and 27.
  EXPECT_EQ(Ask("WESQUIN1", {"{F9}", CursorAt({5, 31}), "10\np\nwntr\n", CursorAt({7, 31}),
                             "dark\nradio\nkqlb\n2\n\n\nb\np\ny\n"}),
            "WESQUIN1:P0010DARKRADIO       KQLBYB020127P");
}

}  // namespace
}  // namespace mo::test
