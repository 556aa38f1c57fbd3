/*
 * Puts the calendar and the schedule printing steps through the same cases, since both read the
 * work file MOBCAA01 and hand control on in the same way. Each case first runs the matching
 * selection step, then starts the printing step from the common block it returned. The cases cover
 * printer and screen output, the operator's Esc, printer and file faults, an empty work file and
 * damaged records. Whatever the ending, the work files must be gone and the file slots given back.
 */
#include "calendars/broadcast_agency.h"
#include "calendars/buy_selection.h"
#include "calendars/calendar_printing.h"
#include "calendars/schedule_printing.h"

namespace mo::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

struct Report {
  std::string selectionStep;
  ProgramFactory selection, printing;
  std::string options;  // all but the screen flag, which comes last
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, which it
// would otherwise dump as bytes.
void PrintTo(const Report& report, std::ostream* out) {
  *out << report.selectionStep;
}

class PrintingStep : public testing::TestWithParam<Report> {
 protected:
  PrintingStep() { agency.AddMany(1, 3); }

  CommonBlock Select(std::string_view screenFlag = "") {
    return agency.Run(GetParam().selection, {}, Concat(GetParam().options, screenFlag)).common;
  }

  /// Runs the printing step, and checks that it leaves no work file behind.
  Outcome Print(const CommonBlock& block, const Script& script = {}) {
    // RunFrom needs the block of a selection run, because the work file to print was made under
    // it.
    Outcome outcome = agency.RunFrom(block, GetParam().printing, script);
    for (const char* name : {"MOBCAA01.IDX", "MOBCAA01.DAT", "BCSCHA01DAT"}) {
      EXPECT_FALSE(agency.HasFile(name)) << name;
    }
    EXPECT_THAT(outcome.common.CommonFileSlots, testing::Each(false));
    return outcome;
  }

  BroadcastAgency agency;
};

TEST_P(PrintingStep, HandsBackFromThePrinterAndFromTheScreen) {
  const Outcome printed = Print(
      Select(), {ShowsAt({21, 16}, "0010   RADIO"), Shows("Press <F10> to suspend printing.")});
  EXPECT_EQ(printed.next, "VRXROPTS");
  EXPECT_EQ(printed.common.CommonNextProgram, GetParam().selectionStep);
  EXPECT_EQ(printed.common.CommonChainFlag, "2");
  EXPECT_EQ(printed.common.CommonReportOptions, "\xFF" + GetParam().options);
  // Taking the paper out leaves the printer empty, so the last check can show that the screen run
  // printed nothing.
  const std::string paper = std::exchange(agency.printer.paper, "");

  const Outcome shown = Print(Select("S"));
  // The screen run goes to the display program first, and the options program is named as the one
  // after it.
  EXPECT_EQ(shown.next, "VRXDISPL");
  EXPECT_EQ(shown.common.CommonNextProgram, "VRXROPTS");
  EXPECT_EQ(shown.common.CommonProgramName, GetParam().selectionStep);
  EXPECT_EQ(ReadFile(agency.Directory() / "REPORT.A01"), paper);
  EXPECT_EQ(agency.printer.paper, "");
}

TEST_P(PrintingStep, EscEndsTheReportWithoutTotals) {
  // The key is typed just before the step reads on in the work file, so one buy is already on
  // paper. Its $850 is therefore the single amount in the report.
  agency.Before({FileOp::OpNext, "MOBCA?"}, [&] { agency.terminal.TypeAhead("{Esc}"); });
  EXPECT_EQ(Print(Select()).next, "VRXROPTS");
  EXPECT_THAT(agency.printer.paper,
              EndsWith("\n*****  PRINTING TERMINATED BY THE OPERATOR *****<3><1>\n"));
  EXPECT_THAT(Lines(agency.printer.paper), testing::Contains(HasSubstr("$850")).Times(1));
}

TEST_P(PrintingStep, APrinterFaultCanBeRetriedOrLeft) {
  Print(Select());
  const std::string whole = std::exchange(agency.printer.paper, "");
  agency.printer.room = 700;
  // The printer runs out of room partway and gets it back while the message waits. The paper must
  // then equal the undisturbed run, with nothing lost or printed twice.
  Print(Select(), {Do([&] { agency.printer.room = FakePrinter::Plenty; }), "\n"});
  EXPECT_EQ(agency.printer.paper, whole);

  agency.printer.room = 700;
  EXPECT_EQ(Print(Select(), {Lacks("Error"), "{Esc}"}).next, "VRXMENU");
}

// The failure comes from the same call that would report the end of the work file. Taking one for
// the other would print the closing codes under half a report.
TEST_P(PrintingStep, AFileFailureIsNotTakenForTheEndOfTheReport) {
  agency.Before({FileOp::OpNext, "MOBCA?"},
                [] { throw ProgramError(Error::DeviceFailure, "The disk failed."); });
  EXPECT_EQ(Print(Select(), {Shows("Error 57"), "\n"}).next, "VRXMENU");
  EXPECT_THAT(agency.printer.paper, Not(HasSubstr("<3>")));
}

TEST_P(PrintingStep, AnEmptyWorkFileGivesOnlyTheClosingCodes) {
  const CommonBlock block = Select();
  // A month count of 00 selects nothing and leaves the work file empty, while the block from the
  // first selection still leads the printing step to it.
  agency.Run(MakeCalendarSelection, {"{Esc}"}, "00");
  Print(block);
  EXPECT_EQ(agency.printer.paper, "<3><1>\n");
}

TEST_P(PrintingStep, SurvivesRubbishInNumbersAndDates) {
  const CommonBlock block = Select();
  const std::string sound = agency.Images("MOBCAA01").at(0);
  for (const char rubbish : {' ', '0', '9', '-', 'Y', '\xFF'}) {
    std::string fields = sound, dates = sound;
    // The first copy is spoiled from 109 to its end at 513, the second in the twelve places of its
    // two dates. The 52 week flags at 144 are set back to Y in both, so that the damaged values
    // are worked with and not skipped as idle weeks.
    agency.PutImages("MOBCAA01", {fields.replace(109, 404, 404, rubbish).replace(144, 52, 52, 'Y'),
                                  dates.replace(15, 12, 12, rubbish).replace(144, 52, 52, 'Y')});
  }
  EXPECT_FALSE(Print(block).failed);
}

// The padding brings the screen flag to its place: 9 + 20 entries * 24 = 489 for the calendar, and
// 25 + 2 + 6 = 33 for the schedule.
INSTANTIATE_TEST_SUITE_P(Broadcast, PrintingStep,
                         testing::Values(Report{"TORMAVI1", MakeCalendarSelection,
                                                MakeCalendarPrinting,
                                                LeftAligned("120127M |", 489)},
                                         Report{"WESQUIN1", MakeScheduleSelection,
                                                MakeSchedulePrinting, LeftAligned("M0010", 33)}));

}  // namespace
}  // namespace mo::test
