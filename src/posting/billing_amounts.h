#pragma once

#include <string_view>

#include "arithmetic/decimal.h"
#include "posting/records.h"

// The amounts of the posted records. An amount that is out of range, or too wide for its field,
// is held there as `OverflowText`. That spreads to all that is computed from the field, and keeps
// the record from being added.

namespace mo {

template <size_t Width>
void StoreAmount(Text<Width>& field, std::string_view amount) {
  field.SetRightAligned(field.Fits(amount) ? amount : OverflowText);
}

bool HasOverflow(const PayableOrderRecord& record);
bool HasOverflow(const MediaBillingRecord& record);

/// True for a blank text too, but not for `OverflowText`.
bool IsZero(std::string_view number);

/// The gross less the commission, which is rounded first.
DecimalString NetOf(std::string_view gross, std::string_view commissionPercent);

/// Who bills the client for the time or space itself.
enum class MediaBilledBy { Agency, Vendor };

/// Fills the amounts that the media type's billing method calls for, and the G/L accounts. The
/// other amounts stay as they are.
void SetBillingAmounts(MediaBillingRecord& record, std::string_view gross,
                       const Text<5>& commissionPercent, const MediaTypeRecord& mediaType,
                       MediaBilledBy billedBy = MediaBilledBy::Agency);

/// Grants `percent` of `base` to a client who pays by that date.
void SetDiscount(MediaBillingRecord& record, std::string_view base, const Text<5>& percent,
                 const DateField& date);

}  // namespace mo
