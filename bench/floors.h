#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace mo::bench {

/// The least work that a job needs, written straight against SQLite, at the durability of the
/// program's files. It reads what the job must read, each record once and in as few statements as
/// the job's commits allow; what the job must see as it stands when it comes to it, such as the
/// codes that an order names or the next record of a file that it changes as it walks it, it
/// reads then, one statement each. It stores the records and prints
/// the pages that the program did, with the same commits. It computes none of them: it takes them
/// from the program's own run before its clock starts. It starts no process and shows nothing.
class Floor {
 public:
  virtual ~Floor() = default;

  /// Does the work on `data`, a fresh copy of the data that the program's run started from, and
  /// prints to `printer`, as the program's timed runs do.
  virtual void Run(const std::filesystem::path& data, const std::filesystem::path& printer) = 0;
};

/// The floor of the bench's job `name`, from the program's run of it: `before` holds the data
/// that the run started from, `after` the data that it left, and `printout` what it printed.
std::unique_ptr<Floor> MakeFloor(std::string_view name, const std::filesystem::path& before,
                                 const std::filesystem::path& after,
                                 const std::filesystem::path& printout);

/// Throws unless `data` holds the records of `after` in every keyed file that the job stores in.
void CheckFloor(std::string_view name, const std::filesystem::path& after,
                const std::filesystem::path& data);

}  // namespace mo::bench
