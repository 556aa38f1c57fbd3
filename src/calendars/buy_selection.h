#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// TORMAVI1: puts the buy lines that the `CalendarOptions` ask for into the broadcast work file.
std::unique_ptr<Program> MakeCalendarSelection(Context& context);

/// WESQUIN1: does the same for the one client of the `ScheduleOptions`.
std::unique_ptr<Program> MakeScheduleSelection(Context& context);

}  // namespace mo
