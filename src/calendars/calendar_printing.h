#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// TORMAVI2: prints the broadcast work file as a calendar, with a column for each month.
std::unique_ptr<Program> MakeCalendarPrinting(Context& context);

}  // namespace mo
