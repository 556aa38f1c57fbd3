#pragma once

#include <memory>

#include "base/program.h"

// The programs that keep a small code file, and have no rule of their own.

namespace mo {

std::unique_ptr<Program> MakeDaypartCodes(Context& context);
std::unique_ptr<Program> MakeSpaceCodes(Context& context);
std::unique_ptr<Program> MakeColorCodes(Context& context);

}  // namespace mo
