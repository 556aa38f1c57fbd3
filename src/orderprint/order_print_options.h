#pragma once

#include "base/record.h"

namespace mo {

/// The layout of `CommonReportOptions` for printing broadcast orders. A blank part selects all.
struct OrderPrintOptions {
  Text<5> SelectedOrder;  // printed whatever its marks and the other parts say
  Text<4> SelectedClient;
  Text<12> SelectedMediaType;
  Text<4> SelectedVendor;
};
static_assert(sizeof(OrderPrintOptions) == 25);

}  // namespace mo
