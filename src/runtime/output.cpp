#include "runtime/output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <utility>

#include "runtime/error.h"
#include "runtime/text.h"

namespace mo {
namespace {

constexpr int PrinterPatienceSeconds = 15;
constexpr mode_t NewFileMode = 0666;

/// A file descriptor for writing that closes itself. Its calls fail as the system's do, by errno.
class Descriptor {
 public:
  Descriptor() = default;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }

  bool Open(const std::filesystem::path& path, int flags) {
    number_ = open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, NewFileMode);
    return IsOpen();
  }

  void Close() {
    if (IsOpen()) close(std::exchange(number_, -1));
  }

  bool IsOpen() const { return number_ >= 0; }
  bool Sync() const { return fsync(number_) == 0; }

  /// Fails with ETIMEDOUT when a device stays busy for too long.
  ssize_t Write(std::string_view bytes, const Output::BeforeWaiting& beforeWaiting) const {
    for (;;) {
      const ssize_t taken = write(number_, bytes.data(), bytes.size());
      if (taken >= 0 || (errno != EINTR && errno != EAGAIN)) return taken;
      if (beforeWaiting) beforeWaiting();
      pollfd device{number_, POLLOUT, 0};
      if (poll(&device, 1, PrinterPatienceSeconds * 1000) == 0) {
        errno = ETIMEDOUT;
        return -1;
      }
    }
  }

 private:
  int number_ = -1;
};

class Printer final : public Output {
 public:
  Printer(std::filesystem::path path, std::string name)
      : path_(std::move(path)), name_(std::move(name)) {
    // A reader that goes away, or a file at its size limit, is a fault and not the end.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
  }

  size_t Write(std::string_view bytes, const BeforeWaiting& beforeWaiting) override {
    if (!device_.IsOpen() && !device_.Open(path_, O_APPEND | O_NONBLOCK)) Fail(errno);
    const ssize_t taken = device_.Write(bytes, beforeWaiting);
    if (taken <= 0) Fail(errno);
    return static_cast<size_t>(taken);
  }

 private:
  // The words tell a wrong path, a full or read-only disk and a printer that is off apart.
  [[noreturn]] void Fail(int errorCode) {
    // A slow printer stays open: closing a FIFO would tell its reader that the job is over.
    if (errorCode == ETIMEDOUT) {
      throw ProgramError(
          Error::PrinterTimeout,
          Concat(name_, ": Busy for ", std::to_string(PrinterPatienceSeconds), " seconds"));
    }
    device_.Close();
    const bool full = SystemErrorNumber(errorCode) == Error::DiskFull;
    throw ProgramError(full ? Error::PrinterOutOfPaper : Error::PrinterFault,
                       Concat(name_, ": ", std::generic_category().message(errorCode)));
  }

  std::filesystem::path path_;
  std::string name_;
  Descriptor device_;
};

class OutputFile final : public Output {
 public:
  explicit OutputFile(std::filesystem::path path) : path_(std::move(path)) {
    if (!file_.Open(path_, O_TRUNC)) Fail(errno);
  }

  size_t Write(std::string_view bytes, const BeforeWaiting& beforeWaiting) override {
    const ssize_t taken = file_.Write(bytes, beforeWaiting);
    if (taken <= 0) Fail(errno);
    return static_cast<size_t>(taken);
  }

  void WriteWhole(std::string_view bytes) {
    while (!bytes.empty()) bytes.remove_prefix(Write(bytes, {}));
  }

  void Sync() {
    if (!file_.Sync()) Fail(errno);
  }

 private:
  [[noreturn]] void Fail(int errorCode) const {
    throw SystemError(errorCode, "Cannot write " + path_.string());
  }

  std::filesystem::path path_;
  Descriptor file_;
};

}  // namespace

std::unique_ptr<Output> OpenPrinter(const std::filesystem::path& path, std::string name) {
  return std::make_unique<Printer>(path, std::move(name));
}

std::unique_ptr<Output> CreateOutputFile(const std::filesystem::path& path) {
  return std::make_unique<OutputFile>(path);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  OutputFile(path).WriteWhole(bytes);
}

void WriteFileDurably(const std::filesystem::path& path, std::string_view bytes) {
  OutputFile file(path);
  file.WriteWhole(bytes);
  file.Sync();
}

}  // namespace mo
