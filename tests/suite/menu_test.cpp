/*
 * Checks the menu from two sides. The first test calls it inside the test process through Agency
 * and compares what it hands to the chosen program. The others start the real command on an
 * Agency's data directory, in a Tmux terminal where keys and screens matter and through Shell
 * where output and exit status are enough.
 */
#include "suite/menu.h"

#include <fstream>

#include "support/agency.h"
#include "support/tmux.h"

namespace mo::test {
namespace {

using testing::HasSubstr;

TEST(Menu, HandsEachProgramItsOwnOptions) {
  Agency agency;
  agency.settings.billingSource = 'X';
  const auto run = [&](const std::string& keys, const std::optional<DirectStart>& start = {}) {
    const Outcome outcome = agency.Run(
        [&](Context& context) { return MakeMenu(context, agency.settings, start); }, {keys});
    // The program chained to and the one named in the block differ for FENTROLA, which is reached
    // by way of VRXROPTS.
    return Concat(outcome.next, " ", outcome.common.CommonProgramName, " ",
                  outcome.common.CommonReportOptions);
  };
  EXPECT_EQ(run("{Down}\n"), "VRXROPTS FENTROLA ");
  EXPECT_EQ(run("{Down}{Down}\n"), "GANTRIVO GANTRIVO XU");
  EXPECT_EQ(run("{Up}\n"), "ZEBRISKO ZEBRISKO ");
  // A direct start without options gets XU, whose X is the billing source set above; options that
  // are given take its place.
  EXPECT_EQ(run("", DirectStart{"HULDEMAR", {}}), "HULDEMAR HULDEMAR XU");
  EXPECT_EQ(run("", DirectStart{"HULDEMAR", "AB"}), "HULDEMAR HULDEMAR AB");
}

TEST(Menu, KeepsItsStationAcrossChainsAndLeavesTheTerminalSane) {
  const Agency agency;
  // The second stty runs only if the menu exits with 0, so the final [exit 0] stands for both a
  // normal end and restored terminal settings.
  Tmux first("before=$(stty -g); " + MenuCommand(agency.Directory()) +
             " && test $(stty -g) = $before");
  first.WaitFor("Main Menu").Type("\n").WaitFor("<F1>=Add");

  // The first menu still holds A01, so a second one moves on to A02, while asking for A01 by name
  // is refused.
  Tmux(MenuCommand(agency.Directory())).WaitFor("Station A02");
  EXPECT_THAT(Shell(MenuCommand(agency.Directory(), "--station A01")).output,
              HasSubstr("Station A01 is in use."));

  first.Resize(80, 24).WaitFor("Please enlarge").Resize(100, 30).WaitFor("<F1>=Add");
  first.Type("{Esc}").WaitFor("Main Menu").WaitFor("Station A01").Type("{Esc}").WaitFor("[exit 0]");
}

TEST(Menu, StrayKeySequencesDoNotCountAsEsc) {
  const Agency agency;
  Tmux terminal(MenuCommand(agency.Directory(), "--start VIRNATHO"));
  // The sequences Esc [99;5~ and Esc Oz must be swallowed whole: x, keypad 5, keypad point and y
  // are left, which the field shows as X5.Y.
  terminal.WaitFor("<F1>=Add").Type("{F1}x{KP5}{KP.}{Esc}[99;5~{Esc}Ozy").WaitFor("X5.Y");
  terminal.Type("{Esc}{F4}").WaitFor("Enter search info");
}

TEST(Menu, SaysWhyItCannotStart) {
  const Agency agency;
  for (const auto& [options, message] : std::vector<std::array<std::string, 2>>{
           {"</dev/null", "needs a terminal"},
           {"--station ../", "\"../\" is not three letters or digits"},
           {"--start ../bin/KELVARDA", "is not letters and digits"},
           {"--start NONE", "There is no program NONE"},
           {"--data /nowhere", "/nowhere/settings.conf"}}) {
    const ShellResult result = Shell(MenuCommand(agency.Directory(), options));
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr(message));
  }
}

TEST(Menu, QuotesABadSettingWithoutSendingItsControlCharacters) {
  const Agency agency;
  std::ofstream(agency.Directory() / SettingsFileName) << "company = A\x1B[2JB\n";
  const ShellResult result = Shell(MenuCommand(agency.Directory()));
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.output, HasSubstr("line 1 (company = A\\x1B[2JB): the value has"));
  EXPECT_EQ(result.output.find('\x1B'), std::string::npos);
}

TEST(Menu, ShowsThePrinterWithItsControlCharactersAsEscapes) {
  const Agency agency;
  std::ofstream(agency.Directory() / SettingsFileName) << "printer = lp\x1B[2J\n";
  Tmux(MenuCommand(agency.Directory())).WaitFor("Printer output goes to ").WaitFor("lp\\x1B[2J");
}

TEST(Menu, EndsADirectStartWithTheProgramsOutcome) {
  const Agency agency;
  const std::string command = MenuCommand(agency.Directory(), "--start VIRNATHO");
  Tmux(command).WaitFor("Daypart Codes").WaitFor("<F1>").Type("{Esc}").WaitFor("[exit 0]");
  remove(agency.Directory() / "MODAYPRT.DAT");
  Tmux(command).WaitFor("MODAYPRT.DAT").Type(" ").WaitFor("[exit 1]");
}

}  // namespace
}  // namespace mo::test
