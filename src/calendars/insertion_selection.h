#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// RUDOMEL1: puts the insertions that the `CalendarOptions` ask for into the insertion work file.
std::unique_ptr<Program> MakeInsertionSelection(Context& context);

}  // namespace mo
