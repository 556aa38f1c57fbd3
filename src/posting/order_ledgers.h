#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "posting/billing_notes.h"
#include "posting/order.h"
#include "posting/posting_files.h"
#include "posting/posting_report.h"

namespace mo {

/// One order's records in A/P and Media Billing. Whatever is done to them is reported.
class OrderLedgers {
 public:
  OrderLedgers(Context& context, PostingFiles& files, PostingReport& report,
               const PostingTexts& texts, const Order& order);

  /// Lists the records that Media Billing has billed, and says whether there are any. Comes first
  /// in the batch of the order's writes.
  bool CheckAlreadyBilled();
  /// Removes what earlier postings added. None of it may be billed. It follows the check in the
  /// batch of the order's writes, which holds Media Billing's lock, so when the check found no
  /// record of the order, there is none to look for again.
  ///
  /// It warns when it removes other than the number of records that the last posting left the
  /// order: the one that its billing commit noted, or, where none was noted or the note holds no
  /// sound count, the order's own count.
  void RemoveEarlierPosting();
  /// Keeps beside the billing records, in their commit, how many the order has once its records
  /// are replaced, and every warning that the order's report has not yet printed.
  void KeepBillingCount();
  /// The notes of the order, if `KeepBillingCount` kept its count: the order's mark makes that
  /// redundant.
  std::optional<BillingNotes> KeptNotes() const;

  /// The warnings that a run which was cut off before its mark kept for the order, and which it
  /// may not have printed. The removal gives them too.
  void RepeatKeptWarnings();
  /// For when the order's report has been printed, before its mark: its warnings are not given
  /// again. A commit of its own, when there are any.
  void ForgetWarnings();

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
  int64_t ExpectedBillingCount();
  void Warn(int64_t postedCount);

  const bool billingInstalled_;
  File<MediaBillingRecord>& billing_;
  File<PayableOrderRecord>& payables_;
  PostingReport& report_;
  const PostingTexts& texts_;
  const Order& order_;
  const std::string prefix_;  // its dash keeps B12 from matching the records of B123
  BillingNotes notes_;
  bool billingFound_ = false;          // the check came to a record of the order
  std::vector<int64_t> keptWarnings_;  // the counts of the warnings not yet on paper
  bool warned_ = false;                // this run has a warning of its own for the order
  bool countKept_ = false;
  int64_t addedBillingCount_ = 0;
  std::set<std::string, std::less<>> addedBillingReferences_;  // in key order
};

}  // namespace mo
