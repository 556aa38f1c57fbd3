#pragma once

#include <string>

#include "base/number_text.h"
#include "base/record.h"

namespace mo {

/// What a contract and an insertion order have in common for posting.
struct Order {
  std::string OrderReference;  // B123
  Text<4> ClientCode;
  Text<12> MediaType;
  Text<4> VendorCode;
  Text<4> PublicationCode;  // blank for a contract
  DateField OrderDate;
  Text<1> CurrentRevision;
  Flag CancelFlag;

  // The marks that posting changes, in the buffer of the order's own file.
  Flag& PostFlag;
  Text<3>& PostedBillingCount;

  /// B123-2703, for the month YYMM.
  std::string PayableReference(std::string_view month) const {
    return Concat(OrderReference, "-", month);
  }
  /// B123-2703-001.
  std::string BillingReference(std::string_view month, int64_t sequence) const {
    return Concat(PayableReference(month), "-", ZeroFilled(sequence, 3));
  }
};

/// The letter, and the number without its leading zeros.
inline std::string OrderReferenceOf(std::string_view letter, const Text<5>& number) {
  return Concat(letter, std::to_string(WholeNumber(number)));
}

}  // namespace mo
