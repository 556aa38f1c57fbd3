#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include "runtime/key.h"
#include "runtime/screen.h"

namespace mo {

/// There is no terminal, or no longer. Nobody can be told anything on it: the program ends.
class TerminalLost : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What shows a screen and reads keys. Any call may throw `TerminalLost`.
class Terminal {
 public:
  /// No value waits for ever; zero does not wait.
  using Timeout = std::optional<std::chrono::milliseconds>;

  virtual ~Terminal() = default;

  virtual void Show(const Picture& picture) = 0;
  /// The next key, or nothing when the time is up. Waiting costs no CPU.
  virtual std::optional<Key> ReadKey(Timeout timeout) = 0;
  /// The look of a job that runs on, made for every record: a key, or nothing at once. It may see
  /// a key a few milliseconds late.
  virtual std::optional<Key> Glance() { return ReadKey(std::chrono::milliseconds(0)); }
  virtual void Beep() = 0;
  /// Leaves the picture standing for the next program. A later `Show` takes the terminal back.
  virtual void HandOver() {}
};

/// The terminal on standard input and output. It is left sane however the process ends.
std::unique_ptr<Terminal> OpenTerminal();

}  // namespace mo
