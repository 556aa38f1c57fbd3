#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// The screen program for broadcast buys: buy lines, and the contracts they belong to.
std::unique_ptr<Program> MakeBuyEntry(Context& context);

}  // namespace mo
