/*
 * Readies the context of a program and hands out file numbers. `StartUp` checks the chain flag
 * before it touches anything else, then points the file manager at the data directory and fills in
 * the settings, colours and date.
 */
#include "base/context.h"

#include <algorithm>

namespace mo {
namespace {

bool& AllocFileNumber(CommonBlock& common) {
  auto* mark = std::ranges::find(common.CommonFileSlots, false);
  if (mark == common.CommonFileSlots.end()) {
    throw ProgramError(Error::ErrFileFailure, "There is no free file number.");
  }
  // The caller gets the slot itself, so `FileNumber` can clear it later; the block must outlive
  // the number.
  return *mark = true;
}

}  // namespace

void StartUp(Context& context) {
  CommonBlock& common = context.common;
  if (common.CommonChainFlag.empty()) {
    throw ProgramError(Error::ErrNotChained, "This program must be started from the menu.");
  }
  const auto parameters = FromImage<ParameterRecord>(common.ParameterRecord);
  context.fileManager.Initialize(common.CommonDataDir, parameters.StationCode);
  context.fileManager.NoticeWaits(&context.display);
  context.parameters = parameters;
  common.CommonColorPairs = {parameters.SpareColors.foreground,  parameters.SpareColors.background,
                             parameters.NormalColors.foreground, parameters.NormalColors.background,
                             parameters.FieldColors.foreground,  parameters.FieldColors.background};
  context.today = DateOf(context.platform.clock.Now());
}

DateField DateOf(const LocalTime& time) {
  // Year 7, month 3 and day 5 give 70305, which is filled to 070305.
  return DateField::FromCompact(ZeroFilled((time.year * 100 + time.month) * 100 + time.day, 6));
}

FileNumber::FileNumber(CommonBlock& common) : mark_(AllocFileNumber(common)) {}

}  // namespace mo
