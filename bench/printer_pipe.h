#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

namespace mo::bench {

/// What came to a printer, told apart from other output without keeping it: the date and time at
/// the head of each report page are masked, so that runs of other minutes print alike.
struct Printed {
  int64_t bytes = 0;
  uint64_t digest = 0;
  bool operator==(const Printed&) const = default;
};

/// Takes printed bytes in pieces of any size.
class PrintedDigest {
 public:
  void Add(std::string_view bytes);
  /// What came, with a last line that has no line end.
  Printed Finish();

 private:
  void AddLine(std::string_view line);

  Printed printed_;
  std::string partLine_;
};

Printed PrintedOf(std::string_view bytes);

/// A FIFO that the runs print into, drained by a thread as fast as they write: printing costs
/// them a write to a pipe, and the kernel's writeback of a page cache never stalls them.
class PrinterPipe {
 public:
  /// Makes the FIFO.
  explicit PrinterPipe(std::filesystem::path path);
  PrinterPipe(const PrinterPipe&) = delete;
  PrinterPipe& operator=(const PrinterPipe&) = delete;
  ~PrinterPipe();

  const std::filesystem::path& Path() const { return path_; }

  /// Drains what is printed from now on: a writer can open the FIFO at once and need not wait.
  void Open();
  /// Waits until every writer has closed the FIFO, and tells what came since `Open`.
  Printed Close();

 private:
  void Drain(int reader);

  std::filesystem::path path_;
  int holder_ =
      -1;  // a writer of the pipe's own, so that it is not at its end before a run opens it
  std::thread drain_;
  Printed received_;
};

}  // namespace mo::bench
