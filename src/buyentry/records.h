#pragma once

#include "base/record.h"

// Master files of other parts of the accounting system, which are only read here.

namespace mo {

struct ClientRecord {
  static constexpr std::string_view FileName = "CLIENT";

  Text<4> ClientCode;
  Text<32> ClientName;
  Text<215> Unused1;
  Text<1> InsertionDetailDefault;
  Text<1> BroadcastDetailDefault;
  Text<49> Unused2;

  void MarkNotFound() { ClientName = NotInFileText; }
};
static_assert(sizeof(ClientRecord) == 302);

/// A general ledger account.
struct LedgerAccount {
  Text<7> Account;
  Text<3> SubAccount;
};

/// How one client is billed for one kind of media.
struct MediaTypeRecord {
  static constexpr std::string_view FileName = "MBTYPE";
  static constexpr bool PartOfMediaBilling = true;

  Text<4> ClientCode;
  Text<12> MediaType;
  Text<44> MediaTypeDescription;
  Text<55> Unused1;
  Text<1> BillingMethodCode;  // a letter of "NGCBRO"
  Text<3> Unused2;
  Text<5> MediaTypePercent;
  LedgerAccount DiscountAccount;  // the first of the four `MediaTypeAccounts`
  Text<5> Unused3;
  LedgerAccount CommissionAccount;
  LedgerAccount NetAccount;
  LedgerAccount ReversalAccount;
  Text<10> Unused4;

  void MarkNotFound() { MediaTypeDescription = "*** Not in media type file ***"; }
};
static_assert(sizeof(MediaTypeRecord) == 179);

/// The six ways of billing a client, in the order of their letters.
enum class BillingMethod { N, G, C, B, R, O };

/// A code that is none of the six letters counts as N.
inline BillingMethod BillingMethodOf(const MediaTypeRecord& mediaType) {
  const size_t position = std::string_view("NGCBRO").find(mediaType.BillingMethodCode);
  return position == std::string_view::npos ? BillingMethod::N
                                            : static_cast<BillingMethod>(position);
}

}  // namespace mo
