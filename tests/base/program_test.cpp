/*
 * Runs a minimal program inside a test agency to check what surrounds every program: the failure
 * screen, the exit taken afterwards and the names it refuses. The opener's Run enlarges the handle
 * table and opens the vendor file, and its Exit puts the table back and names the program to
 * return to. The remaining tests pack the common block into a parcel and back, and raise and
 * restore the process's limit of open files.
 */
#include "codefiles/records.h"
#include "support/agency.h"

namespace mo::test {
namespace {

/// Opens a file, and goes to the menu after a failure.
class Opener final : public Program {
 public:
  explicit Opener(Context& context) : context_(context), vendors_(context) {}

  std::string Run() override {
    context_.handleTable.Enlarge();
    vendors_.Open();
    return "NEXT";
  }

  std::string Exit() override {
    context_.handleTable.Restore();
    return context_.common.CommonReturnProgram;
  }

 private:
  Context& context_;
  File<VendorRecord> vendors_;
};

std::unique_ptr<Program> MakeOpener(Context& context) {
  return std::make_unique<Opener>(context);
}

TEST(Program, ReportsAFailureInWordsAndNumbersAndTakesItsExit) {
  Agency agency;
  // The first run succeeds, so the failure below can only come from the file removed in between.
  EXPECT_EQ(agency.Run(MakeOpener).next, "NEXT");
  remove(agency.Directory() / "ADVENDOR.DAT");
  const Outcome outcome = agency.Run(
      MakeOpener, {Shows("Error 53"), Shows("Cannot open the file ADVENDOR.DAT"),
                   Shows("File ADVENDOR   Operation 0   Status 0   Detail 0   Station A01"), " "});
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.next, "VRXMENU");
}

TEST(Program, RefusesToRunOutsideTheSuiteAndTrapsAFailingExit) {
  Agency agency;
  const Outcome outcome =
      agency.RunFrom({}, MakeOpener, {Shows("Error 245"), " ", Lacks("Error"), "x{Esc}"});
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.next, "");
}

TEST(Program, RefusesNamesThatCouldSteerAPath) {
  Agency agency;
  // A control character in the name that the words quote shows as an escape.
  for (const auto& [station, words] :
       {std::pair("../", "\"../\" is not letters and digits"), {"\x1B[J", "\"\\x1B[J\" is not"}}) {
    CommonBlock block = agency.Block();
    // Both stations are three characters long, so the rest of the record keeps its positions.
    block.ParameterRecord.replace(1, 3, station);
    EXPECT_TRUE(agency.RunFrom(block, MakeOpener, {Shows(words), " {Esc}"}).failed);
  }
  EXPECT_THROW(ExecLauncher().Chain("../../../../../../../bin/false", ""), ProgramError);
  EXPECT_THROW(OpenKeyedFile(agency.Directory(), "./CLIENT"), ProgramError);
}

TEST(CommonBlock, TravelsIntactAndKeepsTheSettingsInTheirPositions) {
  Agency agency;
  agency.settings.monthFirst = false;
  agency.settings.expert = true;
  // The length is given because the literal holds a NUL, at which a plain C string would end.
  CommonBlock block = agency.Block(std::string("\xFF\0a", 3));
  block.CommonReportTitle = "t";
  block.CommonProgramName = "p";
  block.CommonNextProgram = "n";
  block.CommonPostingDate = "d";
  block.CommonPostingTime = "h";
  block.CommonPrinterCodes = {"1", "2", "3"};
  block.CommonColorPairs[5] = 1;
  block.CommonFileSlots[138] = true;
  block.NewFileHeader[255] = 'x';
  block.MenuState = "m";
  block.ErrorReported = true;
  const std::string parcel = Pack(block);
  EXPECT_TRUE(Unpack(parcel) == block);
  // A parcel that is one byte short has to be refused, not filled up.
  EXPECT_FALSE(Unpack(parcel.substr(0, parcel.size() - 1)));

  const std::string& record = block.ParameterRecord;
  // Offsets count from zero, so the station takes the second to fourth bytes.
  EXPECT_EQ(record.substr(1, 3), "A01");
  EXPECT_EQ(record.substr(66, 2), "\7\1");
  EXPECT_EQ(record[105], 0);
  EXPECT_EQ(record.substr(129, 8), "Larkspur");
  EXPECT_EQ(record[173], 62);
  EXPECT_EQ(record[179], 'X');
}

TEST(HandleTable, OnlyEverRaisesTheLimitAndPutsItBack) {
  using enum HandleTable::Status;
  // The limit belongs to the whole process, so it is put back for the tests that run after this
  // one.
  const uint64_t original = OpenFileLimit();
  HandleTable table;
  EXPECT_EQ(table.ExtendHandleTable(0), NothingSaved);
  EXPECT_EQ(table.ExtendHandleTable(19), BadCount);
  EXPECT_EQ(table.ExtendHandleTable(256), BadCount);
  // A limit of 30 is raised to 120, while 200 is already higher and stays. Restore returns to the
  // first number in both cases.
  for (const auto& [before, enlarged] : {std::pair(30U, 120U), {200U, 200U}}) {
    ASSERT_TRUE(SetOpenFileLimit(before));
    // A fresh table keeps nothing saved from the case before.
    table = {};
    table.Enlarge();
    EXPECT_EQ(OpenFileLimit(), enlarged);
    table.Restore();
    EXPECT_EQ(OpenFileLimit(), before);
  }
  SetOpenFileLimit(original);
}

}  // namespace
}  // namespace mo::test
