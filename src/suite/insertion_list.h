#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// RUDOMEL2: lists the insertion work file with gross amounts, and leaves the file on disk.
std::unique_ptr<Program> MakeInsertionList(Context& context);

}  // namespace mo
