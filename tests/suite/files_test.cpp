#include <sstream>

#include "support/agency.h"
#include "support/tmux.h"

namespace mo::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

ShellResult Files(const Agency& agency, const std::string& words, const std::string& input = "") {
  return Shell(Concat("printf %s ", Quoted(input), " | ", Quoted(ProgramPath("VRXFILES").string()),
                      " --data ", Quoted(agency.Directory().string()), " ", words));
}

TEST(Files, LoadReplacesByKeyDumpIsInKeyOrderAndInitKeepsThem) {
  const Agency agency;
  EXPECT_EQ(Files(agency, "load MOSPACE", "ZZold\nA';drop table records\n").status, 0);
  EXPECT_EQ(Files(agency, "load MOSPACE", "ZZCafé ½").status, 0);
  EXPECT_EQ(Files(agency, "init").status, 0);
  EXPECT_EQ(Files(agency, "dump MOSPACE").output,
            "A';drop table records      \nZZCafé ½                   \n");
  EXPECT_NE(Files(agency, "dump MOSPACE >/dev/full").status, 0);
  remove(agency.Directory() / "MOSPACE.IDX");
  EXPECT_THAT(Files(agency, "init").output, HasSubstr("MOSPACE.IDX"));
}

TEST(Files, LoadNothingWhenALineIsBad) {
  const Agency agency;
  const std::string good = "0010RADIO       KQLB    00001\n";
  // No shell word can hold a NUL, so it goes to the load directly.
  std::istringstream nul(good + std::string("0020RADIO\0", 10) + "\n");
  EXPECT_THAT([&] { LoadRecords(*OpenKeyedFile(agency.Directory(), "MOPRTEXT"), nul); },
              ThrowsMessage<std::runtime_error>(HasSubstr("Line 2 ")));
  EXPECT_TRUE(agency.Images("MOPRTEXT").empty());
  const std::string blankKey = std::string(29, ' ') + "01-01-27";
  for (const std::string& bad : {std::string(550, 'x'), std::string("caf\xE9"), std::string("5 €"),
                                 std::string("0020RADIO       KQLB    00001"), blankKey}) {
    const ShellResult result = Files(agency, "load MOPRTEXT", good + bad + "\n");
    EXPECT_NE(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr("Line 2 "));
    EXPECT_TRUE(agency.Images("MOPRTEXT").empty());
  }
  EXPECT_THAT(Files(agency, "load NONE").output, HasSubstr("NONE.IDX"));
}

TEST(Settings, AreReadOverTheirDefaults) {
  std::istringstream text(DefaultSettingsText() +
                          "company = Café #1\r\ndate_order=day\n  billing = no\nprinter = out/lp\n"
                          "printer_code_2 = \\x1bE\\xFF\nprinter_code_1 =\n");
  const Settings settings = ParseSettings(text);
  const CommonBlock block = MakeCommonBlock(settings, "/srv/data", "B07");
  EXPECT_EQ(settings.company, "Caf\x82 #1");
  EXPECT_FALSE(settings.monthFirst || block.CommonBillingFlag);
  EXPECT_EQ(block.PrinterPath, "/srv/data/out/lp");
  EXPECT_TRUE(block.CommonPrinterCodes == PrinterCodes("", "\033E\xFF", ""));
  EXPECT_EQ(MakeCommonBlock({}, "/srv/data", "B07").PrinterPath, "/srv/data/printer-B07.txt");
}

TEST(Settings, NameTheLineThatIsWrong) {
  for (const std::string line :
       {"colour = red", "billing", "billing = maybe", "billing_status = I", "billing_source = MO",
        "printer_code_1 = \\x1", "company = 1234567890123456789012345678901"}) {
    std::istringstream text("# first\n" + line);
    EXPECT_THAT([&] { ParseSettings(text); },
                ThrowsMessage<std::runtime_error>(HasSubstr("line 2 (" + line)));
  }
}

}  // namespace
}  // namespace mo::test
