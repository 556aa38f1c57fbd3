#include "arithmetic/decimal.h"
#include "posting/records.h"
#include "support/agency.h"
#include "support/tmux.h"

// An agency's month, typed into the real programs in a real terminal. It is March 2021, which is
// in the past on whatever day this runs, so that the purge can be asked to remove it.
//
// The buy has 4 spots a week at 125.50 for five weeks: four in broadcast March and one in April.
// That is 2,008.00 + 502.00 gross and, less 15 percent, 1,706.80 + 426.70 net.
// The insertion runs twice at 400.00: 800.00 gross and 680.00 net.

namespace mo::test {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Month : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"CLIENT", "MBTYPE", "ADVENDOR"}) agency.LoadSampleFile(name);
  }

  /// Chooses a program on the menu, which must be on its way to the screen.
  Tmux& Start(const std::string& program) {
    const std::vector<std::string> rows = Lines(terminal.WaitFor("Printer output goes").Capture());
    std::string keys = "{Home}";
    for (size_t row = 2; rows.at(row).find(program) == std::string::npos; ++row) {
      if (!rows[row].empty()) keys += "{Down}";
    }
    return terminal.Type(keys + "\n");
  }

  /// Adds one record and leaves the program. A new order is announced with its number.
  void Add(const std::string& program, const std::string& keys, const std::string& number = "") {
    Start(program).WaitFor("<F1>=Add").Type("{F1}" + keys + "{F9}");
    if (!number.empty()) terminal.WaitFor("=" + number + ".  Press any key.").Type(" ");
    terminal.Type("{Esc}{Esc}");
  }

  void SetUpCodesAndLayouts() {
    Add("VIRNATHO", "am\nMorning\n6-10 AM");
    Add("QUELLIMB", "f\nFull page");
    Add("BRAXENTO", "k\nBlack");
    Add("SKEPPOLA", "cour\nday\nThe Courier");
    for (const auto& [program, counter] :
         {std::pair{"NIBSOLEK", "101"}, {"DRAVETTU", "201"}, {"LOMBIREX", "301"}}) {
      Start(program).WaitFor("Number of lines per page");
      terminal.Type(Concat("66\n1\n60\n0\n2\n4\n14{PgDn}", counter, "\n"));
    }
  }

  /// Prints the waiting orders and gives what came out of the printer.
  std::string PrintOrders() {
    remove(PrinterFile());
    Start("FENTROLA").WaitFor("Order number").Type("{F9}").WaitFor("Processing complete").Type(" ");
    return ReadFile(PrinterFile());
  }

  /// Runs a report to the screen and gives the report file.
  std::string Report(const std::string& program, const std::string& keys) {
    Start(program).WaitFor("Number of months").Type(keys + "{F9}").WaitFor("=Scroll");
    std::string report = ReadFile(agency.Directory() / "REPORT.A01");
    terminal.Type("{Esc}").WaitFor("Number of months").Type("{Esc}");
    return report;
  }

  void Release(const std::string& outcome) {
    Start("VRXIORDR").WaitFor("(Y/N)").Type("y").WaitFor(outcome).Type(" ");
  }

  void Post(const std::string& program, const std::string& message) {
    Start(program).WaitFor("=Scroll").Type("{End}").WaitFor(message).Type("{Esc}");
  }

  void ChangeTheBuy(const std::string& keys) {
    Start("KELVARDA").WaitFor("<F1>=Add").Type("{F4}101{F9}").WaitFor("Printed ");
    terminal.Type("{F2}" + keys + "{F9}{Esc}{Esc}");
  }

  std::vector<std::string> Payables() const {
    std::vector<std::string> payables;
    for (const auto& record : agency.All<PayableOrderRecord>()) {
      payables.push_back(Concat(Trim(record.PayableReference), " ", Trim(record.PayableAmount)));
    }
    return payables;
  }

  /// The gross and the net in Media Billing of the orders whose references begin like this.
  std::string Billed(std::string_view order) const {
    DecimalString gross = "0.00";
    DecimalString net = "0.00";
    for (const auto& record : agency.All<MediaBillingRecord>()) {
      if (!record.BillingReference.View().starts_with(order)) continue;
      gross = Sum(gross, record.GrossAmount);
      net = Sum(net, record.NetAmount);
    }
    return gross + " " + net;
  }

  std::filesystem::path PrinterFile() const { return agency.Directory() / "printer-A01.txt"; }

  Agency agency;
  Tmux terminal{MenuCommand(agency.Directory())};
};

TEST_F(Month, GoesFromTheCodesThroughPostingToThePurge) {
  SetUpCodesAndLayouts();
  Add("KELVARDA",
      "\n10\nradio\nkqlb\n\nam\n\n\n:30\n125.5\n2\n\n2{ShiftRight}3\n1\n21\n4\n4\n21{PgDn}spr\nSpring",
      "00101");
  Add("PORSETHI",
      "\n10\nnewspaper\ncour\nday\n3\n10\n21\n\n\n\n3\n1\n21\n\n\n\nA1\nSale\nf\nk\nn\n\n2\n400",
      "00201");

  EXPECT_THAT(PrintOrders(), ContainsRegex("Total Cost: +2,510.00\n.*Total  Net: +2,133.50\n"));
  Release("1 order released.");
  EXPECT_THAT(Report("TORMAVI1", "2\n3\n21"),
              ContainsRegex("Client +\\$2,510\\|  2,008\\|    502\\|"));
  EXPECT_THAT(Report("WESQUIN1", "10"), ContainsRegex("Roasters \\*\\*\\* +20 +\\$2,510\n"));
  EXPECT_THAT(Report("RUDOMEL1", "1\n3\n21"), HasSubstr("800.00"));

  Post("GANTRIVO", "Posting completed normally");
  Post("HULDEMAR", "Space: Full page");
  EXPECT_THAT(Payables(), ElementsAre("P301-2103 680.00", "B101-2103 1706.80", "B101-2104 426.70"));
  EXPECT_EQ(Billed("B101-"), "2510.00 2133.50");
  EXPECT_EQ(Billed("P301-"), "800.00 680.00");

  // The rate is revised to 150.00, and the insertion is withdrawn.
  ChangeTheBuy("\n\n\n\n\n150{PgDn}\n\n\n\n\n\n\n\nA");
  EXPECT_THAT(PrintOrders(), HasSubstr("REVISES AND SUPERSEDES ORDER #B101"));
  Post("GANTRIVO", "Posting completed normally");
  Start("PORSETHI").WaitFor("<F1>=Add").Type("{F4}{F9}{F3}y").WaitFor("WILL BE REMOVED");
  terminal.Type("{Esc}").WaitFor("<F1>=Add").Type("{Esc}");
  Post("HULDEMAR", "removed from A/P");
  EXPECT_THAT(Payables(), ElementsAre("B101-2103 2040.00", "B101-2104 510.00"));
  EXPECT_EQ(Billed(""), "3000.00 2550.00");

  ChangeTheBuy("{PgDn}\n\n\n\n\n\n\ny\nB\nA");
  EXPECT_THAT(PrintOrders(), HasSubstr("CANCELS ORDER #B101-A"));
  Post("GANTRIVO", "060 Order has been cancelled.");
  EXPECT_THAT(Payables(), IsEmpty());
  EXPECT_THAT(agency.Images("MBMASTER"), IsEmpty());

  Start("ZEBRISKO").WaitFor("Do you wish").Type("5\n1\n21\n5\n1\n21\ny\n");
  terminal.WaitFor("Main Menu").Type("{Esc}").WaitFor("[exit 0]");
  for (const char* name : {"MOSPOT", "MOBCTEXT", "MOINSERT", "MOPRTEXT", "MOIOCTRL", "MOCAMP"}) {
    EXPECT_THAT(agency.Images(name), IsEmpty()) << name;
  }
}

}  // namespace
}  // namespace mo::test
