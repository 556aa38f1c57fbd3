#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// FENTROLA: prints the broadcast orders that the `OrderPrintOptions` select. Each is marked as
/// printed, and so as ready for posting, once the printer has taken its last line.
std::unique_ptr<Program> MakeOrderPrinting(Context& context);

}  // namespace mo
