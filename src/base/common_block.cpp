/*
 * Flattens the shared block into one string of bytes and rebuilds it, and cuts the data directory
 * off the printer's path. `Pack` and `Unpack` walk the one list in `VisitVariables`; the parcel
 * names no variable, so position alone tells which bytes belong to which.
 */
#include "base/common_block.h"

#include <cstring>
#include <type_traits>

namespace mo {
namespace {

// A parcel never leaves the process, so numbers travel in machine form.

template <class Block, class Visitor>
void VisitVariables(Block& block, Visitor visit) {
  const auto each = [&](auto&... variables) { (visit(variables), ...); };
  // A variable missing from this list would arrive with its default value. `PrinterCodes` goes
  // string by string, because a byte copy of it would carry pointers.
  each(block.CommonChainFlag, block.CommonReportTitle, block.CommonProgramName,
       block.CommonNextProgram, block.CommonReportOptions, block.CommonPrinterFaultText,
       block.CommonDataDir, block.CommonBillingFlag, block.CommonEditorColors,
       block.CommonPostingDate, block.CommonPostingTime, block.ParameterRecord,
       block.CommonReturnProgram, block.CommonPrinterCodes.first, block.CommonPrinterCodes.second,
       block.CommonPrinterCodes.third, block.CommonColorPairs, block.CommonFileSlots,
       block.NewFileHeader, block.PrinterPath, block.MenuState, block.ErrorReported);
}

template <class T>
void Put(std::string& parcel, const T& variable) {
  if constexpr (std::is_same_v<T, std::string>) {
    Put(parcel, variable.size());
    parcel += variable;
  } else {
    parcel.append(reinterpret_cast<const char*>(&variable), sizeof variable);
  }
}

template <class T>
bool Take(std::string_view& parcel, T& variable) {
  size_t size = sizeof variable;
  if constexpr (std::is_same_v<T, std::string>) {
    // The inner `Take` reads the length and moves the parcel past it, so the test is against what
    // remains: a length of 6 with 4 bytes left fails.
    if (!Take(parcel, size) || size > parcel.size()) return false;
    variable = parcel.substr(0, size);
  } else {
    if (size > parcel.size()) return false;
    std::memcpy(&variable, parcel.data(), size);
  }
  parcel.remove_prefix(size);
  return true;
}

}  // namespace

std::string PrinterName(const CommonBlock& block) {
  std::string_view name = block.PrinterPath;
  if (name.starts_with(block.CommonDataDir)) name.remove_prefix(block.CommonDataDir.size());
  return std::string(name);
}

std::string Pack(const CommonBlock& block) {
  std::string parcel;
  VisitVariables(block, [&](const auto& variable) { Put(parcel, variable); });
  return parcel;
}

std::optional<CommonBlock> Unpack(std::string_view parcel) {
  CommonBlock block;
  bool whole = true;
  // After one failure `whole` keeps every later `Take` from running. Bytes left over refuse the
  // parcel too.
  VisitVariables(block, [&](auto& variable) { whole = whole && Take(parcel, variable); });
  if (!whole || !parcel.empty()) return std::nullopt;
  return block;
}

}  // namespace mo
