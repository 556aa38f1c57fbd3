/*
 * Checks how a gross amount becomes net, commission, percent and reversal under each billing
 * method, and that an amount too wide for its field is reported as an overflow. Each case prices a
 * new record, so an entry that the method does not set shows up blank.
 */
#include "posting/billing_amounts.h"

#include "support/agency.h"

namespace mo::test {
namespace {

MediaBillingRecord Priced(std::string_view method, std::string_view gross,
                          std::string_view commission, std::string_view percent = "10.00",
                          MediaBilledBy billedBy = MediaBilledBy::Agency) {
  MediaTypeRecord mediaType;
  mediaType.BillingMethodCode = method;
  mediaType.MediaTypePercent = percent;
  MediaBillingRecord record;
  SetBillingAmounts(record, gross, Text<5>(commission), mediaType, billedBy);
  return record;
}

TEST(BillingAmounts, FollowTheMethodAndWhoBillsTheMedia) {
  using enum MediaBilledBy;
  // At 15 and 10 percent, 1000.00 gives a commission of 150.00. C adds 10 percent of the gross, O
  // 10 percent of the net of 850.00, and B the percent less the commission: 100.00 - 150.00 =
  // -50.00. For G, a commission that rounds to zero counts as none: 15 percent of 0.03 is 0.0045,
  // so the percent takes its place.
  const struct {
    const char *method, *gross, *commission;
    MediaBilledBy billedBy;
    const char* entries;  // net, commission, percent, reversal
  } cases[] = {
      {"N", "1000.00", "15.00", Agency, "850.00|||"},
      {"G", "1000.00", "15.00", Agency, "850.00|150.00||"},
      {"C", "1000.00", "15.00", Agency, "850.00|150.00|100.00|"},
      {"B", "1000.00", "15.00", Agency, "850.00|150.00|-50.00|"},
      {"R", "1000.00", "15.00", Agency, "850.00|150.00|100.00|-150.00"},
      {"O", "1000.00", "15.00", Agency, "850.00|150.00|85.00|-150.00"},
      {"c", "1000.00", "15.00", Agency, "850.00|||"},
      {"G", "1000.00", "", Agency, "1000.00||100.00|"},
      {"G", "0.03", "15.00", Agency, "0.03||0.00|"},
      {"C", "0.10", "15.00", Agency, "0.08|0.02|0.01|"},
      {"R", "0.00", "15.00", Agency, "0.00|0.00|0.00|0.00"},
      {"G", "1000.00", "15.00", Vendor, "0.00|150.00||"},
      {"C", "1000.00", "15.00", Vendor, "0.00||100.00|"},
      {"B", "1000.00", "15.00", Vendor, "0.00||100.00|"},
      {"O", "1000.00", "15.00", Vendor, "0.00||85.00|0.00"},
  };
  for (const auto& c : cases) {
    const auto record = Priced(c.method, c.gross, c.commission, "10.00", c.billedBy);
    EXPECT_EQ(Concat(Trim(record.NetEntry.Amount), "|", Trim(record.CommissionEntry.Amount), "|",
                     Trim(record.PercentAmount), "|", Trim(record.ReversalEntry.Amount)),
              c.entries)
        << c.method << " of " << c.gross;
  }
}

TEST(BillingAmounts, AnyAmountTooWideForItsFieldIsAnOverflow) {
  // The widest amount has ten characters. In the last case the commission of 1500000.00 just fits,
  // and its minus sign makes eleven.
  EXPECT_FALSE(HasOverflow(Priced("C", "9999999.99", "15.00")));
  EXPECT_TRUE(HasOverflow(Priced("N", "10000000.00", "15.00")));
  EXPECT_TRUE(HasOverflow(Priced("N", OverflowText, "")));
  EXPECT_TRUE(HasOverflow(Priced("C", "9999999.99", "15.00", "150")));
  EXPECT_TRUE(HasOverflow(Priced("R", "9999999.99", "15.00")));  // only by the reversal's sign
}

}  // namespace
}  // namespace mo::test
