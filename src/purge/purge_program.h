#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// Asks for the two cut-off dates and for a "Y", and then removes old records.
std::unique_ptr<Program> MakePurge(Context& context);

}  // namespace mo
