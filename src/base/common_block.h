#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/index_header.h"

namespace mo {

/// The printer control strings. They are bytes for the printer, not text of the code page.
struct PrinterCodes {
  std::string first;   // ends a page
  std::string second;  // begins a page of a wide report
  std::string third;   // begins a page of an order, and ends a run

  bool operator==(const PrinterCodes&) const = default;
};

/// All that one program of the suite hands to the next.
struct CommonBlock {
  std::string CommonChainFlag;  // empty outside the suite; "2" when a report hands back
  std::string CommonReportTitle;
  std::string CommonProgramName;
  std::string CommonNextProgram;
  std::string CommonReportOptions;
  std::string CommonPrinterFaultText;
  std::string CommonDataDir;  // ends with a slash
  bool CommonBillingFlag = false;
  std::array<int, 4> CommonEditorColors{};  // the editor's pair, then the windows' pair
  std::string CommonPostingDate;
  std::string CommonPostingTime;
  std::string ParameterRecord;
  std::string CommonReturnProgram;
  PrinterCodes CommonPrinterCodes;
  std::array<int, 6> CommonColorPairs{};
  std::array<bool, 139> CommonFileSlots{};  // file number n is element n - 1
  IndexHeader NewFileHeader{};              // what `OpCreate` makes a file from

  // The variables of the wider system, which the module's programs only hand on.
  std::string PrinterPath;  // what "LPT1:" stands for
  std::string MenuState;
  bool ErrorReported = false;  // a program has ended through its error exit

  bool operator==(const CommonBlock&) const = default;
};

inline constexpr std::string_view ReportOptionsProgram = "VRXROPTS";

/// In front of the report options, it says that a report has handed them back.
inline constexpr char HandBackMark = '\xFF';

/// The printer as the settings name it: one in the data directory by its path from there.
std::string PrinterName(const CommonBlock& block);

std::string Pack(const CommonBlock& block);
/// Nothing when the parcel was not made by `Pack`.
std::optional<CommonBlock> Unpack(std::string_view parcel);

}  // namespace mo
