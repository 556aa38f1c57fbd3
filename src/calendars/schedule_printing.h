#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// WESQUIN2: prints the broadcast work file as a schedule, with the dates of every buy.
std::unique_ptr<Program> MakeSchedulePrinting(Context& context);

}  // namespace mo
