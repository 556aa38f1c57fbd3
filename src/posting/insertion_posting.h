#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// HULDEMAR: posts the flagged insertion orders to A/P and Media Billing, by insertion month.
std::unique_ptr<Program> MakeInsertionPosting(Context& context);

}  // namespace mo
