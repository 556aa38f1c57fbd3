#include "support/killed_runs.h"

#include "support/processes.h"

namespace mo::test {

std::vector<std::string> ExpectAllOrNothingWhenKilled(const AllOrNothing& change,
                                                      std::string_view file,
                                                      const std::vector<FileOp>& ops) {
  Agency undisturbed;
  change.prepare(undisturbed);
  const auto before = change.records(undisturbed);
  change.run(undisturbed);
  const auto after = change.records(undisturbed);
  EXPECT_NE(after, before) << "The run changes nothing.";
  for (const FileOp op : ops) {
    for (const bool afterCall : {false, true}) {
      if (afterCall && op != FileOp::OpCommit) continue;
      for (int fatal = 1;; ++fatal) {
        SCOPED_TRACE(testing::Message() << "killed " << (afterCall ? "after" : "before") << " call "
                                        << fatal << " of " << static_cast<int>(op));
        Agency agency;
        change.prepare(agency);
        const FileCallAt call{op, std::string(file), fatal, afterCall};
        if (!KilledBefore(agency, call, [&] { change.run(agency); })) {
          EXPECT_EQ(change.records(agency), after);
          break;
        }
        EXPECT_THAT(change.records(agency), testing::AnyOf(before, after));
      }
    }
  }
  return after;
}

}  // namespace mo::test
