#include "runtime/error.h"

#include <cerrno>
#include <system_error>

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
    default:
      return Error::DeviceFailure;
  }
}

ProgramError SystemError(int errorCode, const std::string& doing) {
  return {SystemErrorNumber(errorCode),
          doing + ": " + std::generic_category().message(errorCode) + "."};
}

}  // namespace mo
