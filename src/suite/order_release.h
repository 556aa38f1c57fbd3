#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// Gives the insertions of each reservation that are in no order one new order, and releases the
/// new and the changed orders for posting. It prints nothing.
///
/// A new order is first added open: without a date, and not to be posted. Then its insertions get
/// its number, and only then is it released. So a run that is cut short anywhere is finished by the
/// next, and several stations may run it at once.
std::unique_ptr<Program> MakeOrderRelease(Context& context);

}  // namespace mo
