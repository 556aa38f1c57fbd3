#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mo {

/// What passes control from one program of the suite to the next.
class Launcher {
 public:
  virtual ~Launcher() = default;

  /// Starts `program` in this program's place and hands it `parcel`, which may hold any bytes.
  /// Throws a `ProgramError` when that cannot be done.
  virtual void Chain(std::string_view program, std::string_view parcel) = 0;
};

/// Runs the executable of that name beside the running one. `Chain` does not return.
class ExecLauncher final : public Launcher {
 public:
  void Chain(std::string_view program, std::string_view parcel) override;

  /// The parcel that the previous program handed over; empty when there was none.
  static std::string ReceivedParcel();
};

/// The directory of the running executable.
std::filesystem::path ProgramDirectory();

/// Locks the file for this process and the programs it chains to, until the last of them ends.
/// False when another process holds the lock.
bool LockUntilExit(const std::filesystem::path& path);

/// How many files the process may have open.
uint64_t OpenFileLimit();
bool SetOpenFileLimit(uint64_t limit);

}  // namespace mo
