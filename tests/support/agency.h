#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/data_file.h"
#include "base/program.h"
#include "suite/data_directory.h"
#include "suite/settings.h"
#include "support/script.h"

namespace mo {

template <size_t Width>
void PrintTo(const Text<Width>& text, std::ostream* out) {
  *out << '"' << text.View() << '"';
}

}  // namespace mo

namespace mo::test {

/// Its intervals are the machine's until `ticks` is set; then they stand still unless moved.
struct FixedClock final : Clock {
  LocalTime Now() const override { return now; }
  std::chrono::steady_clock::time_point Ticks() const override {
    return ticks ? *ticks : Clock::Ticks();
  }
  LocalTime now{2027, 1, 15, 9, 5};
  std::optional<std::chrono::steady_clock::time_point> ticks;
};

/// Takes `room` more bytes, and is then out of paper until it is given more. While `whileBusy`
/// is set, every write waits first, and it is called with the bytes during the wait.
struct FakePrinter final : Output {
  static constexpr size_t Plenty = std::numeric_limits<size_t>::max();
  size_t Write(std::string_view bytes, const BeforeWaiting& beforeWaiting) override;
  std::string paper;
  size_t room = Plenty;
  std::function<void(std::string_view bytes)> whileBusy;
};

/// How a program ended.
struct Outcome {
  bool failed = false;  // it took its error exit
  std::string next;     // the program it chained to
  CommonBlock common;   // the block as it left it
};

/// The file call that a test acts before: the `nth` (1 for the first) of the calls of `op` on the
/// file `name`. Left empty, `op` and `name` match every operation and every file. A batch's
/// commit, `OpCommit`, is acted on just before it or, with `after`, just after it; an empty `op`
/// counts both.
struct FileCallAt {
  std::optional<FileOp> op;
  std::string name;
  int nth = 1;
  bool after = false;
};

/// A new, empty data directory, and station A01 with a scripted terminal and a fake printer.
/// Its date is Friday 15 January 2027, 09:05.
class Agency {
 public:
  Agency();
  Agency(const Agency&) = delete;
  Agency& operator=(const Agency&) = delete;
  ~Agency();

  const std::filesystem::path& Directory() const { return directory_; }

  void LoadSampleFile(std::string_view name) const;
  /// Loads the sample's master files, codes and layouts.
  void LoadSampleMasters() const;
  /// Loads the whole sample, with its buys and insertions.
  void LoadSample() const;

  /// Adds the records, or replaces those with their keys, as another station would.
  void PutImages(std::string_view name, const std::vector<std::string>& images) const;
  template <FixedText Record>
  void Put(const Record& record, std::string_view name = Record::FileName) const {
    PutImages(name, {std::string(ImageOf(record))});
  }
  /// Deletes the record with this one's key, as another station would.
  template <FixedText Record>
  void Erase(Record record, std::string_view name = Record::FileName) const {
    EraseImage(name, CharactersOf(record));
  }

  /// All records of a file in key order. A work file is named as on disk.
  std::vector<std::string> Images(std::string_view name) const;
  template <FixedText Record>
  std::vector<Record> All(std::string_view name = Record::FileName) const {
    std::vector<Record> records;
    for (const std::string& image : Images(name)) records.push_back(FromImage<Record>(image));
    return records;
  }

  /// The block that the menu would hand to a program.
  CommonBlock Block(std::string_view reportOptions = "") const;

  /// Runs a program in this process. The test fails unless the script is used up exactly.
  Outcome Run(const ProgramFactory& program, const Script& script = {},
              std::string_view reportOptions = "");
  Outcome RunFrom(CommonBlock block, const ProgramFactory& program, const Script& script = {});

  /// A started context, for testing a piece of a program.
  std::unique_ptr<Context> Start();

  /// Makes `watchFileCall` do `action` once, just before that call, as another station or a crash
  /// would. The calls are counted over all the runs from now on. The flag, which is set before
  /// the action, tells whether they came so far.
  std::shared_ptr<const bool> Before(FileCallAt call, std::function<void()> action);

  Settings settings;
  FixedClock clock;
  FakePrinter printer;
  ScriptedTerminal terminal;
  std::function<void(const FileCallState&)> watchFileCall;

 private:
  struct NotingLauncher final : Launcher {
    void Chain(std::string_view program, std::string_view /*parcel*/) override { next = program; }
    std::string next;
  };

  Platform World() { return {terminal, clock, printer, launcher_, watchFileCall}; }
  void EraseImage(std::string_view name, std::span<char> image) const;

  std::filesystem::path directory_;
  NotingLauncher launcher_;
};

/// A file of the source tree, by its path from the top.
std::filesystem::path SourcePath(std::string_view relative);
/// A built executable.
std::filesystem::path ProgramPath(std::string_view name);

std::string ReadFile(const std::filesystem::path& path);
std::vector<std::string> Lines(std::string_view text);

}  // namespace mo::test
