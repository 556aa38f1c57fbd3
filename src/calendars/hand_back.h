#pragma once

#include <string_view>

#include "base/common_block.h"

namespace mo {

/// Marks the options as handed back, so that the options program shows them again for the report
/// that begins with `selectionStep`.
inline void HandBackOptions(CommonBlock& common, std::string_view selectionStep) {
  common.CommonChainFlag = "2";
  common.CommonReportOptions.insert(0, 1, HandBackMark);
  common.CommonProgramName = selectionStep;
}

}  // namespace mo
