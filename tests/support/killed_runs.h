#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/agency.h"

namespace mo::test {

/// A run that is to change records all together or not at all, and what it changes.
struct AllOrNothing {
  std::function<void(const Agency&)> prepare;  // fills each fresh agency before the run
  std::function<void(Agency&)> run;
  std::function<std::vector<std::string>(const Agency&)> records;  // those that change together
};

/// Makes the run once undisturbed, which must change the records, and then, for each of `ops`, in
/// processes that die just before their n-th such call on `file`, for n = 1, 2, ... until one ends
/// by itself; each on a fresh agency. Every killed run must leave the records as they were before
/// or as the undisturbed run left them, and one that ends by itself as the undisturbed run. Gives
/// what that run left. `OpCommit` is killed at twice: just before and just after each commit.
std::vector<std::string> ExpectAllOrNothingWhenKilled(const AllOrNothing& change,
                                                      std::string_view file,
                                                      const std::vector<FileOp>& ops);

/// An entry whose save may be cut short, and which the user then makes again.
struct EntryMadeAgain {
  std::function<void(const Agency&)> prepare;  // fills each fresh agency before the entry
  /// Makes the entry as a user would, from what the files show of an earlier try; `atSave` is done
  /// while the program waits for the key that saves.
  std::function<void(Agency&, const Action& atSave)> enter;
  std::vector<std::string> files;  // those that the save writes
};

/// Makes the entry once undisturbed, which must change the files. Then, each on a fresh agency,
/// kills it at the n-th file call from the key that saves on, for n = 1, 2, ... until one ends by
/// itself, the two sides of a commit counting as two calls, and makes it again. After each, the
/// files must be as the undisturbed entry left them. Gives their records, by file.
std::map<std::string, std::vector<std::string>> ExpectEachKilledSaveMendedWhenMadeAgain(
    const EntryMadeAgain& entry);

}  // namespace mo::test
