#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// GANTRIVO: posts the flagged contracts to A/P and Media Billing, by broadcast month.
std::unique_ptr<Program> MakeBroadcastPosting(Context& context);

}  // namespace mo
