#include "printer_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <vector>

namespace mo::bench {
namespace {

// "15JAN27  09:05": a page heading begins with the date and time of the run.
constexpr std::string_view StampShape = "99AAA99  99:99";

bool BeginsWithStamp(std::string_view line) {
  if (line.size() < StampShape.size()) return false;
  for (size_t i = 0; i < StampShape.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    const bool fits = StampShape[i] == '9'   ? std::isdigit(c) != 0
                      : StampShape[i] == 'A' ? std::isupper(c) != 0
                                             : line[i] == StampShape[i];
    if (!fits) return false;
  }
  return true;
}

// A pipe's largest size for anyone: fewer turns of the drain.
constexpr int PipeBytes = 1 << 20;

}  // namespace

void PrintedDigest::Add(std::string_view bytes) {
  printed_.bytes += static_cast<int64_t>(bytes.size());
  for (size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
    if (partLine_.empty()) {
      AddLine(bytes.substr(0, end));
    } else {
      partLine_.append(bytes.substr(0, end));
      AddLine(partLine_);
      partLine_.clear();
    }
    bytes.remove_prefix(end + 1);
  }
  partLine_.append(bytes);
}

Printed PrintedDigest::Finish() {
  if (!partLine_.empty()) AddLine(partLine_);
  partLine_.clear();
  return printed_;
}

void PrintedDigest::AddLine(std::string_view line) {
  const std::hash<std::string_view> hash;
  const uint64_t lineHash =
      BeginsWithStamp(line) ? hash(line.substr(StampShape.size())) ^ 0x5741 : hash(line);
  printed_.digest = (printed_.digest ^ lineHash) * 0x100000001B3ULL;
}

Printed PrintedOf(std::string_view bytes) {
  PrintedDigest digest;
  digest.Add(bytes);
  return digest.Finish();
}

PrinterPipe::PrinterPipe(std::filesystem::path path) : path_(std::move(path)) {
  remove(path_);
  if (mkfifo(path_.c_str(), 0600) != 0) {
    throw std::runtime_error("Cannot make the FIFO " + path_.string() + ".");
  }
}

PrinterPipe::~PrinterPipe() {
  if (drain_.joinable()) Close();
  std::error_code ignored;
  remove(path_, ignored);
}

void PrinterPipe::Open() {
  const int reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  holder_ = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  if (reader < 0 || holder_ < 0) throw std::runtime_error("Cannot open " + path_.string() + ".");
  fcntl(reader, F_SETPIPE_SZ, PipeBytes);  // a smaller pipe only costs more turns
  received_ = {};
  drain_ = std::thread(&PrinterPipe::Drain, this, reader);
}

Printed PrinterPipe::Close() {
  close(holder_);
  holder_ = -1;
  drain_.join();
  return received_;
}

void PrinterPipe::Drain(int reader) {
  PrintedDigest digest;
  pollfd input{reader, POLLIN, 0};
  poll(&input, 1, -1);
  // Only now that a run prints, which it does long after it was forked: what this process holds
  // at the fork counts towards the run's peak.
  std::vector<char> buffer(PipeBytes);
  for (;;) {
    const ssize_t count = read(reader, buffer.data(), buffer.size());
    if (count > 0) {
      digest.Add({buffer.data(), static_cast<size_t>(count)});
    } else if (count == 0) {
      break;  // every writer has closed it, the pipe's own too
    } else if (errno == EAGAIN || errno == EINTR) {
      poll(&input, 1, -1);
    } else {
      break;
    }
  }
  close(reader);
  received_ = digest.Finish();
}

}  // namespace mo::bench
