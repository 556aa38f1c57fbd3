#pragma once

#include "buyentry/records.h"
#include "codefiles/records.h"

namespace mo {

/// What the client is billed for a gross amount, by the billing method of its media type.
/// It is not rounded, and only for reports: what is posted is worked out in exact decimals.
double BillingAmount(double gross, const VendorRecord& vendor, const MediaTypeRecord& mediaType);

}  // namespace mo
