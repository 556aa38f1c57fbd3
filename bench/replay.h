#pragma once

#include <cstdint>
#include <filesystem>

namespace mo::bench {

struct BareRun {
  double seconds = 0;
  int64_t reads = 0;
  int64_t writes = 0;
};

/// Runs the statements of a recording on the files in `data`, with nothing but SQLite. Each is
/// prepared once; the recording is taken apart before the clock starts.
BareRun Replay(const std::filesystem::path& recording, const std::filesystem::path& data);

}  // namespace mo::bench
