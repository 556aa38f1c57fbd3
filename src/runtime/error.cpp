/*
 * Maps the system's error codes to the program's numbered failures, builds an exception value that
 * the caller throws or keeps, and prints failures to standard error.
 */
#include "runtime/error.h"

#include <cerrno>
#include <iostream>
#include <system_error>

#include "runtime/code_page.h"

namespace mo {

Error SystemErrorNumber(int errorCode) {
  switch (errorCode) {
    case ENOENT:
    case ENOTDIR:
      return Error::FileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Error::DiskFull;
    case EMFILE:
    case ENFILE:
      return Error::TooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
      return Error::AccessDenied;
    // A code not listed above, 0 included, becomes `DeviceFailure`, so the caller gets a number
    // for whatever code it passes.
    default:
      return Error::DeviceFailure;
  }
}

ProgramError SystemError(int errorCode, const std::string& doing) {
  return {SystemErrorNumber(errorCode),
          doing + ": " + std::generic_category().message(errorCode) + "."};
}

void ReportFailure(std::string_view words) {
  std::cerr << WithVisibleControls(words) << '\n';
}

}  // namespace mo
