#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace mo::bench {

/// What the printer of the station at which the programs run writes to, in the data directory.
inline constexpr std::string_view PrinterFile = "printer-A01.txt";

/// One run of a program, as the menu would start it.
struct Job {
  std::string name;
  std::string program;
  std::string options;  // empty: what the menu gives
  std::string prompt;   // a word on the screen, at which `keys` are typed
  std::string keys;
};

struct ProgramRun {
  double seconds = 0;
  double peakMegabytes = 0;
};

/// What a run under strace asked of the disk.
struct SyncCount {
  int64_t syncs = 0;  // fsync and fdatasync, in every process of the run
};

/// Runs the built executables on a pseudo-terminal. A run that fails or hangs is thrown.
class Station {
 public:
  /// Copies the executables of `built` (this build's, unless told) into `programs`, except for
  /// the screens that follow a run, which become scripts that end at once.
  explicit Station(std::filesystem::path programs,
                   const std::filesystem::path& built = PROGRAM_DIRECTORY);

  /// With a `recording`, the run writes its calls of SQLite there, and its figures mean nothing.
  ProgramRun Run(const Job& job, const std::filesystem::path& data,
                 const std::filesystem::path& recording = {}) const;

  /// Runs the job under strace, whose own cost makes the run's time mean nothing.
  SyncCount CountSyncs(const Job& job, const std::filesystem::path& data) const;

 private:
  ProgramRun Start(const Job& job, const std::filesystem::path& data,
                   const std::filesystem::path& recording,
                   const std::filesystem::path& trace) const;

  std::filesystem::path programs_;
};

}  // namespace mo::bench
