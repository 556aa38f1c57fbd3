/*
 * Writes report files into an agency's directory and checks what the viewer shows of them at given
 * rows and columns. The files carry the station in their names, A01 here. The tests cover the
 * limits of scrolling, the hiding of printer codes, and the difference between a missing and an
 * empty report.
 */
#include "suite/report_viewer.h"

#include <fstream>

#include "support/agency.h"

namespace mo::test {
namespace {

class ReportViewer : public testing::Test {
 protected:
  void Write(std::string_view name, std::string_view content) {
    std::ofstream(agency.Directory() / name, std::ios::binary) << content;
  }

  Agency agency;
};

TEST_F(ReportViewer, ScrollsToEveryEdgeOfALongReportAndNoFurther) {
  std::string report;
  for (int line = 1; line <= 2048; ++line) {
    // Each line is 132 columns wide: 128 of padded text, the bar, which is several bytes but one
    // column, and "end".
    report += Concat(LeftAligned("line " + std::to_string(line), 128), "│end\n");
  }
  Write("REPORT.A01", report);
  CommonBlock block = agency.Block("\xFFM0010");
  block.CommonProgramName = "TORMAVI1";
  block.CommonNextProgram = "VRXROPTS";
  std::string toSecondThousand;
  for (int page = 0; page < 48; ++page) toSecondThousand += "{PgDn}";

  const Outcome outcome = agency.RunFrom(
      block, MakeReportViewer,
      {"{Up}{Left}", ShowsAt({3, 1}, "line 1 "), "{Down}" + toSecondThousand,
       ShowsAt({23, 1}, "line 1030 "), "{PgDn}", ShowsAt({3, 1}, "line 1031 "), "{End}{Down}",
       ShowsAt({23, 1}, "line 2048 "), "{PgUp}{Up}{Right}{Right}{Right}", ShowsAt({3, 77}, "│end"),
       Shows("Lines 2006-2026 of 2048   Columns 53-132"), "{Home}{Left}{Left}",
       ShowsAt({3, 1}, "line 1 "), "{Esc}"});
  EXPECT_EQ(outcome.next, "VRXROPTS");
  EXPECT_EQ(outcome.common.CommonProgramName, "TORMAVI1");
  EXPECT_EQ(outcome.common.CommonReportOptions, "\xFFM0010");
}

TEST_F(ReportViewer, HidesThePrinterCodes) {
  agency.settings.printerCodes = {"\r\n\f", "\x1B(s16H", "\x1B"};
  Write("MOPSTA01.DAT", "\x1B(s16H\nCafé\n\r\n\f\x1B(s16HAgain\nStopped\x1B\r\n\f");
  const auto row = [](int number, std::string_view text) {
    // The blanks after the text make the match fail if any rest of a printer code follows it.
    return ShowsAt({number, 1}, Concat(text, std::string(20, ' ')));
  };
  const Outcome outcome =
      agency.Run(MakePostingViewer, {row(3, ""), row(4, "Café"), row(5, ""), row(6, "Again"),
                                     row(7, "Stopped"), row(8, ""), Shows("of 6"), "{Esc}"});
  EXPECT_EQ(outcome.next, "VRXMENU");
}

TEST_F(ReportViewer, TellsAMissingReportFromAnEmptyOne) {
  EXPECT_EQ(agency.Run(MakeReportViewer, {Shows("Cannot open the report"), "\n"}).next, "VRXMENU");
  Write("REPORT.A01", "");
  EXPECT_FALSE(agency.Run(MakeReportViewer, {"{End}", Shows("Lines 0-0 of 0"), "{Esc}"}).failed);
}

}  // namespace
}  // namespace mo::test
