#pragma once

#include "base/record.h"
#include "buyentry/records.h"

// The records that posting adds to accounts payable and to Media Billing. Amounts have two
// decimals and are right-aligned; a field that posting does not fill is blank.

namespace mo {

struct TimeField {
  Text<2> Hour, Minute;
};

/// What the agency owes a vendor for one order in one month.
struct PayableOrderRecord {
  static constexpr std::string_view FileName = "APORDERS";

  Text<4> VendorCode;
  Text<25> PayableVendorName;
  Text<18> PayableReference;  // B123-2703
  DateField PayableOrderDate;
  DateField PayableDueDate;
  Text<11> PayableAmount;
  Text<4> ClientCode;
  Text<4> Reserved;
  std::array<Text<14>, 5> PayableDistribution;
  DateField PayableEntryDate;
  TimeField PayableEntryTime;
  Text<1> PayableSource;
};
static_assert(sizeof(PayableOrderRecord) == 159);

struct LedgerEntry {
  Text<10> Amount;
  LedgerAccount Account;
};

/// One item of a client's bill.
struct MediaBillingRecord {
  static constexpr std::string_view FileName = "MBMASTER";
  static constexpr bool PartOfMediaBilling = true;

  Text<4> ClientCode;
  DateField BillingEntryDate;
  Text<12> MediaType;
  TimeField BillingEntryTime;
  Text<2> BillMonth;
  Text<2> BillYear;
  Text<18> BillingReference;  // B123-2703-001
  std::array<Text<50>, 4> BillingDescription;
  Text<1> BillingSource;
  Text<1> BillingStatus;  // "I": Media Billing has billed it
  Text<1> BillingStyle;   // "S" summary, "D" detail
  Text<4> Reserved1;
  Text<10> NetAmount;
  Text<5> BillingPercent;
  Text<1> Reserved2;
  Text<10> GrossAmount;
  Text<5> CommissionPercent;
  Text<5> DiscountPercent;
  DateField DiscountDate;
  LedgerEntry CommissionEntry;
  LedgerEntry NetEntry;
  LedgerEntry DiscountEntry;
  Text<50> Reserved3;
  Text<10> CommissionAmount;
  Text<10> PercentAmount;
  LedgerEntry ReversalEntry;
  Text<29> Reserved4;
};
static_assert(sizeof(MediaBillingRecord) == 476);

}  // namespace mo
