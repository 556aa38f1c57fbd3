#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// Keeps the publications, each of which must name a vendor that exists.
std::unique_ptr<Program> MakePublications(Context& context);

}  // namespace mo
