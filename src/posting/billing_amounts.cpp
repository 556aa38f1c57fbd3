/*
 * Works out the amounts of a media billing record from a gross, a commission percent and the
 * billing method of the media type. `SetBillingAmounts` stores gross, commission and net first,
 * and `SetMethodAmounts` then reads them back from the record. `SetDiscount` is a separate step,
 * for callers that have a discount to grant. Amounts pass through `StoreAmount`, and `HasOverflow`
 * finds afterwards what did not fit.
 */
#include "posting/billing_amounts.h"

#include <algorithm>

#include "base/number_text.h"

namespace mo {
namespace {

bool IsOverflow(std::string_view amount) {
  return Trim(amount) == OverflowText;
}

/// The amounts that the agency adds to the net, or takes off again.
void SetMethodAmounts(MediaBillingRecord& record, BillingMethod method, MediaBilledBy billedBy) {
  using enum BillingMethod;
  if (method == N) return;
  // With a commission, method G charges just that and leaves `PercentAmount` alone; without one it
  // goes on to the percentage of the net.
  if (method == G && !IsZero(record.CommissionAmount)) {
    record.CommissionEntry.Amount = record.CommissionAmount;
    return;
  }
  if (method != G && billedBy == MediaBilledBy::Agency) {
    record.CommissionEntry.Amount = record.CommissionAmount;
  }
  // Read back from the record because the branch above may have been passed over; the entry then
  // still holds what it held before.
  const std::string_view charged = record.CommissionEntry.Amount;
  const bool ofNet = method == G || method == O;
  const DecimalString markup =
      PercentOf(ofNet ? record.NetAmount : record.GrossAmount, record.BillingPercent);
  // Method B charges only what the percentage gives beyond the commission: for a gross of 1000.00,
  // 20 percent and a commission of 150.00, that is 200.00 - 150.00 = 50.00.
  StoreAmount(record.PercentAmount, method == B ? Difference(markup, charged) : markup);
  // The reversal is the commission entry with its sign turned, so 150.00 gives -150.00 and the two
  // cancel out.
  if (method == R || method == O)
    StoreAmount(record.ReversalEntry.Amount, Difference("0", charged));
}

}  // namespace

bool HasOverflow(const PayableOrderRecord& record) {
  return IsOverflow(record.PayableAmount);
}

bool HasOverflow(const MediaBillingRecord& record) {
  // An amount field that is left out of this list could overflow without keeping its record back.
  return std::ranges::any_of(
      std::array{record.GrossAmount, record.CommissionAmount, record.NetAmount,
                 record.PercentAmount, record.CommissionEntry.Amount, record.NetEntry.Amount,
                 record.DiscountEntry.Amount, record.ReversalEntry.Amount},
      IsOverflow);
}

bool IsZero(std::string_view number) {
  const DecimalDigits digits(number);
  // The overflow mark is tested by itself, so that an amount out of range is not passed over as
  // nothing.
  return digits.whole.empty() && digits.fraction.find_first_not_of('0') == std::string::npos &&
         !IsOverflow(number);
}

DecimalString NetOf(std::string_view gross, std::string_view commissionPercent) {
  return Difference(gross, PercentOf(gross, commissionPercent));
}

void SetBillingAmounts(MediaBillingRecord& record, std::string_view gross,
                       const Text<5>& commissionPercent, const MediaTypeRecord& mediaType,
                       MediaBilledBy billedBy) {
  // 15 percent of 33.33 is 4.9995, rounded to 5.00, which leaves a net of 28.33; commission and
  // net thus add up to the gross.
  const DecimalString commission = PercentOf(gross, commissionPercent);
  const DecimalString net = Difference(gross, commission);
  StoreAmount(record.GrossAmount, gross);
  StoreAmount(record.CommissionAmount, commission);
  StoreAmount(record.NetAmount, net);
  StoreAmount(record.NetEntry.Amount, billedBy == MediaBilledBy::Agency ? net : "0.00");
  record.CommissionPercent = commissionPercent;
  record.BillingPercent = mediaType.MediaTypePercent;
  // Has to follow the lines above, since it computes from the gross, commission, net and
  // `BillingPercent` now in the record.
  SetMethodAmounts(record, BillingMethodOf(mediaType), billedBy);

  record.CommissionEntry.Account = mediaType.CommissionAccount;
  record.NetEntry.Account = mediaType.NetAccount;
  record.DiscountEntry.Account = mediaType.DiscountAccount;
  record.ReversalEntry.Account = mediaType.ReversalAccount;
}

void SetDiscount(MediaBillingRecord& record, std::string_view base, const Text<5>& percent,
                 const DateField& date) {
  StoreAmount(record.DiscountEntry.Amount, PercentOf(base, percent));
  record.DiscountPercent = percent;
  record.DiscountDate = date;
}

}  // namespace mo
