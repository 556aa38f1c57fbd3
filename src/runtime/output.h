#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace mo {

/// Where printed bytes go. It buffers nothing: what `Write` reports has really been handed on.
class Output {
 public:
  /// Called when a device cannot take a byte at once, before the wait for it begins.
  using BeforeWaiting = std::function<void()>;

  virtual ~Output() = default;

  /// Hands on the first bytes of a text that is not empty and says how many. Throws a
  /// `ProgramError` when it took none; it may be called again afterwards.
  virtual size_t Write(std::string_view bytes, const BeforeWaiting& beforeWaiting) = 0;
};

/// "LPT1:": appends to the file, FIFO or device at `path`. It is opened by the first write and
/// anew after a fault. Every failure is one of the three printer errors, and its words are
/// `name`, a colon and the reason, as in "printer-A01.txt: No such file or directory".
std::unique_ptr<Output> OpenPrinter(const std::filesystem::path& path, std::string name);

/// A new, empty file in place of whatever was at `path`.
std::unique_ptr<Output> CreateOutputFile(const std::filesystem::path& path);

/// Writes a small file whole, in place of whatever was at `path`.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
/// The same, and waits until it is on disk.
void WriteFileDurably(const std::filesystem::path& path, std::string_view bytes);

}  // namespace mo
