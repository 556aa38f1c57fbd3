/*
 * Tests what is left in the files when a process dies in the middle of its file calls. Both
 * functions first make an undisturbed run to learn the records before and after it, then repeat it
 * on fresh agencies with a kill at call 1, 2 and so on, until a run is no longer reached by the
 * kill. The run happens in a child process, while the parent reads the result from the shared
 * directory. One accepts either state after a kill; the other makes the entry again and accepts
 * only the finished one.
 */
#include "support/killed_runs.h"

#include <csignal>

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
  // If both were equal, the comparisons after each kill would prove nothing.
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
        // False means that the run made fewer than `fatal` such calls and ended by itself, so
        // nothing but the finished state will do.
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

std::map<std::string, std::vector<std::string>> ExpectEachKilledSaveMendedWhenMadeAgain(
    const EntryMadeAgain& entry) {
  const auto records = [&](const Agency& agency) {
    std::map<std::string, std::vector<std::string>> all;
    for (const std::string& file : entry.files) all[file] = agency.Images(file);
    return all;
  };
  Agency undisturbed;
  entry.prepare(undisturbed);
  const auto before = records(undisturbed);
  entry.enter(undisturbed, [](const Picture& /*picture*/) {});
  const auto after = records(undisturbed);
  EXPECT_NE(after, before) << "The save changes nothing.";
  for (int fatal = 1;; ++fatal) {
    SCOPED_TRACE(testing::Message() << "killed at call " << fatal << " of the save");
    Agency agency;
    entry.prepare(agency);
    // The program takes the watch with it when it starts, so the watch waits for the save.
    bool saving = false;
    agency.Before({.nth = fatal}, [] { std::raise(SIGKILL); });
    // Wraps the watch that Before has just set, copied into `kill` before the assignment. Calls
    // made before the save are not passed on and so not counted.
    agency.watchFileCall = [&saving, kill = agency.watchFileCall](const FileCallState& call) {
      if (saving) kill(call);
    };
    // The child sets its own copy of `saving`; the parent's stays false.
    const int ending =
        InProcesses(1, [&](int /*index*/) { entry.enter(agency, Do([&] { saving = true; })); })[0];
    agency.watchFileCall = nullptr;
    // Only a killed entry is repeated; one that ended by itself is compared as it is.
    if (ending == -SIGKILL) entry.enter(agency, [](const Picture& /*picture*/) {});
    for (const auto& [file, images] : records(agency)) EXPECT_EQ(images, after.at(file)) << file;
    if (ending != -SIGKILL) {
      EXPECT_EQ(ending, 0);
      // A first call that kills nothing means that no file call followed the key that saves.
      EXPECT_GT(fatal, 1) << "The save was never reached.";
      return after;
    }
  }
}

}  // namespace mo::test
