#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace mo {

/// The numbered failures of the suite. The number is what the error box shows.
enum class Error {
  Overflow = 6,
  PrinterTimeout = 24,
  PrinterFault = 25,
  PrinterOutOfPaper = 27,
  Internal = 51,
  FileNotOpen = 52,
  FileNotFound = 53,
  FileDamaged = 54,
  DeviceFailure = 57,
  DiskFull = 61,
  BadName = 64,
  TooManyFiles = 67,
  AccessDenied = 70,
  ErrHandleTable = 111,
  ErrMissingDefinition = 244,
  ErrNotChained = 245,
  ErrFileFailure = 246,
};

/// A failure that ends the current step. `what()` says in words what went wrong, and with what.
class ProgramError : public std::runtime_error {
 public:
  ProgramError(Error number, const std::string& words)
      : std::runtime_error(words), number_(number) {}

  Error Number() const { return number_; }
  bool IsPrinterFault() const {
    return number_ == Error::PrinterTimeout || number_ == Error::PrinterFault ||
           number_ == Error::PrinterOutOfPaper;
  }

 private:
  Error number_;
};

/// The number of the failure that the operating system's `errorCode` stands for.
Error SystemErrorNumber(int errorCode);

/// The failure that the operating system's `errorCode` stands for, met while `doing` something.
ProgramError SystemError(int errorCode, const std::string& doing);

/// Tells of a failure on standard error, for when no screen can show it. The words may quote a
/// setting or a name: their control characters are made visible, so none reaches the terminal.
void ReportFailure(std::string_view words);

}  // namespace mo
