#pragma once

#include <string>
#include <string_view>

#include "base/data_file.h"
#include "codefiles/records.h"

namespace mo {

/// Takes the next number from the counter of an order layout; no two stations get the same one.
/// After 99999 comes 01000. Throws `ErrFileFailure` when the layout or its counter is missing.
std::string TakeNextNumber(File<OrderLayoutRecord>& layouts, std::string_view layoutKey);

}  // namespace mo
