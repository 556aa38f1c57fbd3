#include <optional>
#include <sstream>

#include "runtime/code_page.h"
#include "support/agency.h"
#include "support/tmux.h"

namespace mo::test {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StrEq;
using testing::ThrowsMessage;

ShellResult Files(const Agency& agency, const std::string& words, const std::string& input = "") {
  return Shell(Concat("printf %s ", Quoted(input), " | ", Quoted(ProgramPath("VRXFILES").string()),
                      " --data ", Quoted(agency.Directory().string()), " ", words));
}

/// Runs the script with mounts of its own, which end with it. Nothing where no one may have them.
std::optional<ShellResult> WithOwnMounts(const std::string& script) {
  // Root may have them at once; another user becomes root of a namespace of their own.
  for (const std::string unshare : {"unshare --mount", "unshare --map-root-user --mount"}) {
    if (Shell(unshare + " true").status == 0) {
      return Shell(Concat(unshare, " sh -c ", Quoted(script)));
    }
  }
  return std::nullopt;
}

/// The command that runs VRXFILES on `directory`.
std::string FilesOn(const std::filesystem::path& directory, std::string_view words) {
  return Concat(Quoted(ProgramPath("VRXFILES").string()), " --data ", Quoted(directory.string()),
                " ", words);
}

/// Copies those parts of MOSPACE that are named into a new directory of the agency's.
std::filesystem::path CopyMospace(const Agency& agency, std::string_view name,
                                  std::initializer_list<std::string_view> extensions) {
  const std::filesystem::path copy = agency.Directory() / name;
  create_directory(copy);
  for (const std::string_view extension : extensions) {
    const std::string part = Concat("MOSPACE", extension);
    copy_file(agency.Directory() / part, copy / part);
  }
  return copy;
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
  const std::string other = "0020RADIO       KQLB    00002\n",
                    third = "0030RADIO       KQLB    00003\n";
  const std::string foreign =
      "is not UTF-8, or has a control character or one outside code page 437.";
  const std::string blankKey = std::string(29, ' ') + "01-01-27\n";
  // Both look blank: no-break spaces, and no-break spaces among blanks.
  std::string noBreakKey, mixedKey;
  for (int at = 0; at < 29; ++at) {
    noBreakKey += "\u00A0";
    mixedKey += at % 3 == 1 ? "\u00A0" : " ";
  }
  for (const auto& [lines, refusal] : std::initializer_list<std::pair<std::string, std::string>>{
           {good + std::string(550, 'x'), "Line 2 has 550 characters; a record has 549."},
           {good + "caf\xE9", "Line 2 " + foreign},
           {good + "5 €", "Line 2 " + foreign},
           {good + "0020RADIO       KQLB    00001",
            "Line 2 has a number that another record already has."},
           {good + blankKey, "Line 2 has a blank key."},
           {good + noBreakKey + "01-01-27", "Line 2 has a blank key."},
           {mixedKey + "01-01-27\n" + good, "Line 1 has a blank key."},
           {good + noBreakKey, "Line 2 is blank."},
           // The same key twice, with other text and with the same, would leave the last line.
           {good + other + "0010RADIO       KQLB    00001   x\n",
            "Line 3 has the same key as line 1."},
           {other + good + third + other, "Line 4 has the same key as line 1."},
           // Lines saved on DOS, and one with a carriage return inside.
           {"0010RADIO       KQLB    00001\r\n0020RADIO       KQLB    00002\r\n",
            "Line 1 ends in a carriage return, as in a file saved with DOS line ends."},
           {"0010RADIO  \r    KQLB    00001\n", "Line 1 " + foreign}}) {
    const ShellResult result = Files(agency, "load MOPRTEXT", lines);
    EXPECT_NE(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr(refusal + " Nothing was loaded.")) << lines;
    EXPECT_TRUE(agency.Images("MOPRTEXT").empty());
  }
  EXPECT_THAT(Files(agency, "load NONE").output, HasSubstr("NONE.IDX"));
}

TEST(Files, DumpEndsAtARecordStoredUnderAKeyNotItsOwn) {
  const Agency agency;
  ASSERT_EQ(Files(agency, "load MOSPACE", "AAfirst\nCCsecond\nEEthird\n").status, 0);
  Database(agency.Directory() / "MOSPACE.DAT", Database::Mode::Existing)
      .Execute("UPDATE records SET key0 = CAST('DD' AS BLOB) WHERE key0 = CAST('CC' AS BLOB)");
  // Going round, the dump would print the second record without end; the pipe ends it.
  const ShellResult result = Shell(Concat("{ ", FilesOn(agency.Directory(), "dump MOSPACE"),
                                          " 2>&1; echo \"[exit $?]\"; } "
                                          "| head -c 2000"));
  EXPECT_THAT(result.output,
              AllOf(HasSubstr("AAfirst"), Not(HasSubstr("CCsecond")),
                    HasSubstr("MOSPACE.DAT is damaged (a record is stored under a key that is not "
                              "its own)."),
                    EndsWith("[exit 1]\n")));
}

// As an update typed by hand stores a quoted key: as text, which every walk would pass over.
TEST(Files, DumpNothingOfAFileWithAKeyNotStoredAsBytes) {
  const Agency agency;
  ASSERT_EQ(Files(agency, "load MOSPACE", "AAfirst\nCCsecond\nEEthird\n").status, 0);
  Database(agency.Directory() / "MOSPACE.DAT", Database::Mode::Existing)
      .Execute("UPDATE records SET key0 = 'CC' WHERE key0 = CAST('CC' AS BLOB)");
  const ShellResult result = Files(agency, "dump MOSPACE");
  EXPECT_EQ(result.output,
            "VRXFILES: The file MOSPACE.DAT is damaged (a key is stored as text or a number, not "
            "as bytes).\n");
  EXPECT_EQ(result.status, 1);
}

TEST(Files, DumpACopyOnReadOnlyMediaWithWhatItsLogHoldsOrNotAtAll) {
  const Agency agency;
  ASSERT_EQ(Files(agency, "load MOSPACE", "FPFull page\n").status, 0);
  // Its name has what a URI would take for more than a name.
  const auto quiet = CopyMospace(agency, "quiet 50%?#", {".DAT", ".IDX"});
  // A station that is still open has what it wrote in the log, not yet in the file.
  const auto station = OpenKeyedFile(agency.Directory(), "MOSPACE");
  ASSERT_EQ(station->Load(std::vector<std::string>{"ZZNew one"}), std::nullopt);
  const auto logged = CopyMospace(agency, "logged", {".DAT", ".IDX", ".DAT-wal", ".DAT-shm"});
  const auto unindexed = CopyMospace(agency, "unindexed", {".DAT", ".IDX", ".DAT-wal"});

  const std::string full = "FPFull page                \n", added = "ZZNew one                  \n";
  struct Case {
    std::filesystem::path directory;
    std::string words;
    testing::Matcher<std::string> output;
    int status;
  };
  for (const auto& [directory, words, output, status] : std::initializer_list<Case>{
           {quiet, "dump MOSPACE", full, 0},
           {logged, "dump MOSPACE", full + added, 0},
           {unindexed, "dump MOSPACE", HasSubstr("MOSPACE.DAT-wal may hold writes"), 1},
           {quiet, "load MOSPACE </dev/null",
            HasSubstr("Cannot open the file MOSPACE.DAT: Read-only file system."), 1}}) {
    // Not even root can write to a read-only mount.
    const std::string at = Quoted(directory.string());
    const auto result =
        WithOwnMounts(Concat("mount --bind ", at, " ", at, " && mount -o remount,bind,ro ", at,
                             " && ", FilesOn(directory, words)));
    if (!result) GTEST_SKIP() << "This machine makes no mounts for a test.";
    EXPECT_THAT(result->output, output) << directory << " " << words;
    EXPECT_EQ(result->status, status);
  }
}

TEST(Files, AnOpenOnAFullDiskSaysThatTheDiskIsFull) {
  const Agency agency;
  const std::filesystem::path small = agency.Directory() / "small";
  create_directory(small);
  const std::string at = Quoted(small.string()), from = Quoted(agency.Directory().string());
  const auto result = WithOwnMounts(
      Concat("mount -t tmpfs -o size=256k none ", at, " && cp ", from, "/MOSPACE.DAT ", from,
             "/MOSPACE.IDX ", at, " && { dd if=/dev/zero of=", at, "/rest bs=4k 2>/dev/null; ",
             FilesOn(small, "dump MOSPACE"), "; }"));
  if (!result) GTEST_SKIP() << "This machine makes no mounts for a test.";
  EXPECT_THAT(result->output, HasSubstr("The disk is full: cannot write MOSPACE.DAT."));
  EXPECT_EQ(result->status, 1);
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
  for (const std::string& line : std::vector<std::string>{
           "colour = red", "billing", "billing = maybe", "billing_status = I",
           "billing_source = MO", "printer_code_1 = \\x1",
           "company = 1234567890123456789012345678901", std::string("company = A\0B", 13)}) {
    std::istringstream text("# first\n" + line);
    EXPECT_THAT(
        [&] { ParseSettings(text); },
        ThrowsMessage<std::runtime_error>(HasSubstr("line 2 (" + WithVisibleControls(line))));
  }
  // Values that would stop every program from starting, as they travel with it. The line is
  // shown by its first 60 characters.
  for (const auto& [name, longest] : {std::pair("printer_code_1", 1000), {"printer", 4096}}) {
    const std::string setting = Concat(name, " = ");
    std::istringstream text("# first\n" + setting + std::string(longest + 1, 'x'));
    EXPECT_THAT([&] { ParseSettings(text); },
                ThrowsMessage<std::runtime_error>(StrEq(Concat(
                    "settings.conf, line 2 (", setting, std::string(60 - setting.size(), 'x'),
                    "...): the value is longer than ", std::to_string(longest), " bytes."))));
    std::istringstream fits(setting + std::string(longest, 'x'));
    EXPECT_NO_THROW(ParseSettings(fits));
  }
  std::string escapes;
  for (int i = 0; i < 1000; ++i) escapes += "\\x1b";
  std::istringstream escaped("printer_code_3 = " + escapes);
  EXPECT_EQ(ParseSettings(escaped).printerCodes.third, std::string(1000, '\x1b'));
}

}  // namespace
}  // namespace mo::test
