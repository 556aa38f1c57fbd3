/*
 * Replaces the running program with another and hands it a block of bytes, and wraps a file lock
 * and the open file limit. Chain writes the parcel into the environment, which exec passes on, and
 * the next program gets it back with ReceivedParcel. The lock lives in an open descriptor and so
 * passes through exec as well.
 */
#include "runtime/process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "runtime/error.h"
#include "runtime/text.h"

namespace mo {
namespace {

// The parcel travels in the environment, as two hexadecimal digits a byte.
constexpr const char* ParcelVariable = "MEDIA_ORDERS_COMMON_BLOCK";

// An environment value ends at its first zero byte, which a parcel may contain; hexadecimal digits
// avoid that.
std::string ToHex(std::string_view bytes) {
  constexpr std::string_view Digits = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    // The mask also removes the sign bits of a negative char: byte e9 is -23, shifted it is -2,
    // and masked 14, the digit e.
    hex += Digits[c >> 4 & 15];
    hex += Digits[c & 15];
  }
  return hex;
}

std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (; hex.size() >= 2; hex.remove_prefix(2)) {
    unsigned char byte = 0;
    // Both characters must be digits: "4g" stops after the 4, and the whole parcel then comes out
    // empty.
    if (std::from_chars(hex.data(), hex.data() + 2, byte, 16).ptr != hex.data() + 2) return {};
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

}  // namespace

void ExecLauncher::Chain(std::string_view program, std::string_view parcel) {
  if (!IsPlainName(program)) {
    throw ProgramError(Error::BadName,
                       Concat("\"", program, "\" is not a program name of letters and digits."));
  }
  const std::filesystem::path path = ProgramDirectory() / program;
  // Replaces the parcel that this program itself received. execl returns only on failure, so
  // either call that fails leads to the throw below with its errno.
  if (setenv(ParcelVariable, ToHex(parcel).c_str(), 1) == 0) {
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  }
  const int errorCode = errno;
  throw SystemError(errorCode, Concat("Cannot start the program ", program));
}

std::string ExecLauncher::ReceivedParcel() {
  const char* hex = std::getenv(ParcelVariable);
  return hex == nullptr ? std::string() : FromHex(hex);
}

std::filesystem::path ProgramDirectory() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

bool LockUntilExit(const std::filesystem::path& path) {
  // The descriptor is left open on purpose, and survives exec: it is the lock.
  const int file = open(path.c_str(), O_RDONLY | O_CREAT, 0666);
  if (file < 0) {
    const int errorCode = errno;
    throw SystemError(errorCode, "Cannot open " + path.string());
  }
  // The lock belongs to this one opening of the file, so a second call for the same path gets
  // false while the first descriptor is open, even in a chained program.
  if (flock(file, LOCK_EX | LOCK_NB) == 0) return true;
  close(file);
  return false;
}

uint64_t OpenFileLimit() {
  rlimit limits{};
  getrlimit(RLIMIT_NOFILE, &limits);
  return limits.rlim_cur;
}

bool SetOpenFileLimit(uint64_t limit) {
  rlimit limits{};
  // Read first to keep the hard limit as it is; a limit above that makes setrlimit fail.
  getrlimit(RLIMIT_NOFILE, &limits);
  limits.rlim_cur = limit;
  return setrlimit(RLIMIT_NOFILE, &limits) == 0;
}

}  // namespace mo
