#pragma once

#include <optional>
#include <set>
#include <string>

#include "posting/order.h"
#include "posting/posting_files.h"
#include "posting/posting_report.h"

namespace mo {

/// One order's records in A/P and Media Billing. Whatever is done to them is reported.
class OrderLedgers {
 public:
  OrderLedgers(Context& context, PostingFiles& files, PostingReport& report,
               const PostingTexts& texts, const Order& order);

  /// Lists the records that Media Billing has billed, and says whether there are any.
  bool CheckAlreadyBilled();
  /// Removes what earlier postings added. None of it may be billed. It follows the check in the
  /// batch of the order's writes, which holds Media Billing's lock, so when the check found no
  /// record of the order, there is none to look for again.
  void RemoveEarlierPosting();
  /// Keeps beside the billing records, in their commit, how many the order has once its records
  /// are replaced: the removal of a later run takes that number, too, as the one expected.
  void KeepBillingCount();

  /// The highest sequence number that the month (YYMM) has in Media Billing, or 0. It is found
  /// among the records that this order added, which are all that it has there once its earlier
  /// posting has been removed, as long as the batch of its writes stands.
  int64_t FindBillingSequence(std::string_view month) const;

  // A record that its file refuses, or that holds an overflow, is an error on the report.
  void AddRecord(const PayableOrderRecord& record);
  void AddRecord(const MediaBillingRecord& record);

  int64_t AddedBillingCount() const { return addedBillingCount_; }

 private:
  void RemoveBillingRecords();
  void RemovePayableRecords();
  bool ReadBillingFrom(std::string_view reference);
  bool BillingBeginsWith(std::string_view prefix) const;
  bool ReadFirstPayable();
  std::optional<int64_t> KeptBillingCount();

  const bool billingInstalled_;
  File<MediaBillingRecord>& billing_;
  File<PayableOrderRecord>& payables_;
  PostingReport& report_;
  const PostingTexts& texts_;
  const Order& order_;
  const std::string prefix_;  // its dash keeps B12 from matching the records of B123
  const std::string noteName_;
  bool billingFound_ = false;  // the check came to a record of the order
  int64_t addedBillingCount_ = 0;
  std::set<std::string, std::less<>> addedBillingReferences_;  // in key order
};

}  // namespace mo
