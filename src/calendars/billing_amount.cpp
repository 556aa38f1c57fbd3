/*
 * Works out the billed amount from the vendor's commission and the media type's percentage, with a
 * formula for each billing method.
 */
#include "calendars/billing_amount.h"

#include <cmath>

#include "base/number_text.h"

namespace mo {

double BillingAmount(double gross, const VendorRecord& vendor, const MediaTypeRecord& mediaType) {
  const double commission = gross * (NumberValue(vendor.VendorCommissionPercent) / 100);
  const double net = gross - commission;
  const auto markUp = [&](double amount) {
    return NumberValue(mediaType.MediaTypePercent) * amount / 100;
  };
  // For gross 1000, commission 15% and media type percentage 10: N gives 850, G 1000, C 1100, B
  // and R 950, O 935.
  switch (BillingMethodOf(mediaType)) {
    case BillingMethod::G:
      return std::abs(commission) < 0.01 ? net + markUp(net) : gross;
    case BillingMethod::C:
      return gross + markUp(gross);
    case BillingMethod::B:
    case BillingMethod::R:
      return gross + markUp(gross) - commission;
    case BillingMethod::O:
      return gross + markUp(net) - commission;
    case BillingMethod::N:
      break;
  }
  return net;
}

}  // namespace mo
