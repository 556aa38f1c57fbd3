#include <cstdlib>
#include <random>

#include "calendars/buy_selection.h"
#include "calendars/calendar_printing.h"
#include "calendars/insertion_selection.h"
#include "calendars/schedule_printing.h"
#include "orderprint/order_run.h"
#include "posting/broadcast_posting.h"
#include "posting/insertion_posting.h"
#include "purge/purge_program.h"
#include "suite/insertion_list.h"
#include "suite/order_release.h"
#include "support/agency.h"

namespace mo::test {
namespace {

/// Stores spoiled copies of a file's records. Only digits are spoiled, and none before `from`, so
/// that the copies still belong to their orders.
void Spoil(const Agency& agency, std::string_view file, size_t from, std::mt19937& random) {
  const std::vector<std::string> rubbish{"00", "13", "99", "  ",      "-1",
                                         "1.", "..", "X7", "\xFF\xFF"};
  std::vector<std::string> copies;
  for (const std::string& image : agency.Images(file)) {
    for (const unsigned rarity : {2, 60, 20, 8}) {
      std::string& copy = copies.emplace_back(image);
      for (size_t at = from; at + 1 < copy.size(); ++at) {
        if (IsDigit(image[at]) && random() % rarity == 0) {
          copy.replace(at, 2, rubbish[random() % rubbish.size()]);
        }
      }
    }
  }
  agency.PutImages(file, copies);
}

/// Runs a program, answering Enter to whatever it asks. It may refuse the data, but not trip on it,
/// and it comes to its end within a few answers.
void Survive(Agency& agency, const ProgramFactory& program, std::string_view options,
             const std::string& keys = "") {
  const auto context = agency.Start();
  context->common.CommonReportOptions = options;
  Script script{keys};
  for (int answer = 0; answer < 10; ++answer)
    script.insert(script.end(), {Lacks("Error 51"), "\n"});
  agency.terminal.Play(script);
  EXPECT_NO_THROW(RunProgram(*context, program));
  agency.terminal.Finish();  // looks at the last screen too
}

TEST(RubbishRecords, NeverCrashOrHangAReportAPostingOrThePurge) {
  const char* wanted = std::getenv("MEDIA_ORDERS_SEEDS");
  for (int seed = 0; seed < (wanted == nullptr ? 12 : std::stoi(wanted)) && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Agency agency;
    agency.LoadSample();
    agency.settings.monthFirst = seed % 2 == 0;
    agency.Run(MakeOrderPrinting, {" "});
    agency.Run(MakeOrderRelease, {"y "});
    for (const auto& [file, from] : std::vector<std::pair<std::string, size_t>>{{"MOSPOT", 5},
                                                                                {"MOBCTEXT", 25},
                                                                                {"MOINSERT", 29},
                                                                                {"MOPRTEXT", 29},
                                                                                {"ADVENDOR", 109},
                                                                                {"MBTYPE", 115},
                                                                                {"MOPARAMS", 3}}) {
      Spoil(agency, file, from, random);
    }

    const std::string sequence(1, "MCP"[seed % 3]);
    const std::string calendar = "120127" + sequence + "B|";
    const std::string schedule =
        LeftAligned(sequence + "0010", 25) + (seed % 4 < 2 ? "YB" : "NG120127");
    Survive(agency, MakeOrderPrinting, "01001");
    Survive(agency, MakeCalendarSelection, calendar);
    Survive(agency, MakeCalendarPrinting, calendar);
    Survive(agency, MakeScheduleSelection, schedule);
    Survive(agency, MakeSchedulePrinting, schedule);
    Survive(agency, MakeInsertionSelection, calendar);
    Survive(agency, MakeInsertionList, calendar);
    Survive(agency, MakeBroadcastPosting, "MU");
    Survive(agency, MakeInsertionPosting, "MU");
    EXPECT_FALSE(agency.Images("MBMASTER").empty());
    Survive(agency, MakePurge, "", "1\n1\n27\n1\n1\n27\ny\n");
  }
}

TEST(DamagedKeys, EndAPostingWithTheDamage) {
  Agency agency;
  agency.LoadSample();
  agency.Run(MakeOrderPrinting, {" "});
  agency.Run(MakeOrderRelease, {"y "});
  // Contract 01002 is stored after 01003, where the posting's walk would go round between them.
  Database(agency.Directory() / "MOBCTEXT.DAT", Database::Mode::Existing)
      .Execute(
          "UPDATE records SET key0 = CAST('01009' AS BLOB) WHERE key0 = CAST('01002' AS BLOB)");
  const auto wentRound = agency.Before({.op = FileOp::OpNext, .name = "MOBCTEXT", .nth = 10}, [] {
    throw ProgramError(Error::Internal, "The walk over the contracts goes round.");
  });
  const Outcome outcome = agency.Run(
      MakeBroadcastPosting,
      {Shows("Error 54"), Shows("MOBCTEXT.DAT is damaged (a record is stored under"), " "}, "MU");
  EXPECT_TRUE(outcome.failed);
  EXPECT_FALSE(*wentRound);
}

// A key stored as text, as an update typed by hand stores a quoted key, is passed over by every
// walk. Stored before a run, or while it runs, it ends the run with the damage, not as done.
TEST(DamagedKeys, EndARunThatWouldPassOverAKeyNotStoredAsBytes) {
  struct Case {
    ProgramFactory program;
    std::string options;
    std::string orders;  // the file of the orders that the run walks
    std::string file, damage;
    bool whileRunning;  // stored just before the run's first step from one order to the next
  };
  const std::string asText = "UPDATE records SET key0 = CAST(key0 AS TEXT) WHERE ";
  for (const auto& [program, options, orders, file, damage, whileRunning] :
       std::initializer_list<Case>{
           {MakeOrderPrinting, "", "MOBCTEXT", "MOBCTEXT",
            "UPDATE records SET key0 = '01003' WHERE key0 = CAST('01003' AS BLOB)", true},
           {MakeBroadcastPosting, "MU", "MOBCTEXT", "MOSPOT",
            asText + "substr(key0, 1, 5) = CAST('01003' AS BLOB)", true},
           {MakeInsertionPosting, "MU", "MOIOCTRL", "MOINSERT",
            asText + "rowid = (SELECT max(rowid) FROM records)", false}}) {
    SCOPED_TRACE(file);
    Agency agency;
    agency.LoadSample();
    if (!options.empty()) {  // the postings post printed orders
      agency.Run(MakeOrderPrinting, {" "});
      agency.Run(MakeOrderRelease, {"y "});
    }
    const auto store = [&] {
      Database(agency.Directory() / (file + ".DAT"), Database::Mode::Existing).Execute(damage);
    };
    if (!whileRunning) store();
    const auto stored = agency.Before({.op = FileOp::OpNext, .name = orders}, store);
    const Outcome outcome = agency.Run(
        program, {Shows("Error 54"), Shows(file + ".DAT is damaged (a key is stored as text"), " "},
        options);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(*stored, whileRunning);
  }
}

}  // namespace
}  // namespace mo::test
