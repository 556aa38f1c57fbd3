#pragma once

#include <memory>

#include "base/program.h"

// Each of these programs keeps one order layout, which it makes blank when it is missing.

namespace mo {

std::unique_ptr<Program> MakeBroadcastOrderLayout(Context& context);
std::unique_ptr<Program> MakeSpaceReservationLayout(Context& context);
std::unique_ptr<Program> MakeInsertionOrderLayout(Context& context);

}  // namespace mo
