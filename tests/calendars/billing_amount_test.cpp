/*
 * Checks the amount billed to a client for each billing method, from the vendor's commission and
 * the media type's percentage.
 */
#include "calendars/billing_amount.h"

#include <gtest/gtest.h>

namespace mo {
namespace {

TEST(BillingAmount, FollowsTheBillingMethod) {
  const struct {
    // With 15% commission and 10%, a gross of 1000 is 850 net, which is also the result for an
    // unknown or lower-case method. C gives 1000 * 1.10 = 1100 and O gives 850 * 1.10 = 935.
    std::string_view method, commission;
    double gross, billed;
  } cases[] = {
      {"N", "15.00", 1000, 850}, {"G", "15.00", 1000, 1000},   {"C", "15.00", 1000, 1100},
      {"B", "15.00", 1000, 950}, {"R", "15.00", 1000, 950},    {"O", "15.00", 1000, 935},
      {"G", "", 1000, 1100},     {"G", "15.00", -1000, -1000}, {"G", "15.00", 0.05, 0.04675},
      {"c", "15.00", 1000, 850}, {" ", "15.00", 1000, 850}};
  for (const auto& [method, commission, gross, billed] : cases) {
    VendorRecord vendor;
    vendor.VendorCommissionPercent = commission;
    MediaTypeRecord mediaType;
    mediaType.BillingMethodCode = method;
    mediaType.MediaTypePercent = "10.00";
    EXPECT_NEAR(BillingAmount(gross, vendor, mediaType), billed, 1e-9) << method << ' ' << gross;
  }
}

}  // namespace
}  // namespace mo
