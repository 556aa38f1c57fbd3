#pragma once

#include <cstdint>

// The file in which a run's calls of SQLite are kept. It is a row of entries, each an `EntryHead`
// and its texts. A text is its length, as a `uint32_t`, and its bytes.

namespace mo::bench {

/// The environment variable that tells the recorder which file to append to.
inline constexpr const char* RecordingVariable = "MEDIA_ORDERS_RECORDING";

enum class Action : uint32_t {
  Open,   // texts: the name of the file
  Run,    // texts: a statement, a letter for each value ("b" bytes, "i" a whole number), the values
  Close,  // no texts
};

struct EntryHead {
  uint64_t connection = 0;  // tells the connections apart that are open at one time
  Action action = Action::Open;
  uint32_t textCount = 0;
};

}  // namespace mo::bench
