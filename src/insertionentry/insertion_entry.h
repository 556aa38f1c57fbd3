#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// The screen program for print insertions, and the space reservations they belong to.
std::unique_ptr<Program> MakeInsertionEntry(Context& context);

}  // namespace mo
