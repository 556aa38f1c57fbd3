#include "posting/order_ledgers.h"

#include "posting/billing_amounts.h"
#include "posting/descriptions.h"

namespace mo {
namespace {

bool IsBilled(const MediaBillingRecord& record) {
  return record.BillingStatus == "I";
}

}  // namespace

OrderLedgers::OrderLedgers(Context& context, PostingFiles& files, PostingReport& report,
                           const PostingTexts& texts, const Order& order)
    : billingInstalled_(context.common.CommonBillingFlag),
      billing_(files.billing),
      payables_(files.payables),
      report_(report),
      texts_(texts),
      order_(order),
      prefix_(order.OrderReference + "-"),
      notes_(files.billing, order.ClientCode, order.OrderReference) {}

bool OrderLedgers::CheckAlreadyBilled() {
  keptWarnings_ = notes_.Warnings(WholeNumber(order_.PostedBillingCount));
  bool alreadyBilled = false;
  for (bool found = ReadBillingFrom(prefix_); found && BillingBeginsWith(prefix_);
       found = billing_.Next()) {
    billingFound_ = true;
    if (!IsBilled(*billing_)) continue;
    alreadyBilled = true;
    report_.PrintBilledLine(*billing_);
  }
  return alreadyBilled;
}

void OrderLedgers::RemoveEarlierPosting() {
  RemoveBillingRecords();
  RemovePayableRecords();
}

void OrderLedgers::KeepBillingCount() {
  notes_.KeepCount(addedBillingCount_);
  if (warned_) notes_.KeepWarnings(keptWarnings_);
  countKept_ = true;
}

std::optional<BillingNotes> OrderLedgers::KeptNotes() const {
  return countKept_ ? std::optional(notes_) : std::nullopt;
}

void OrderLedgers::RepeatKeptWarnings() {
  for (const int64_t count : keptWarnings_) report_.PrintMessage(BillingCountDiffers, count);
}

void OrderLedgers::ForgetWarnings() {
  if (keptWarnings_.empty()) return;
  FileBatch batch(billing_);
  notes_.ForgetWarnings();
  batch.Commit();
}

int64_t OrderLedgers::FindBillingSequence(std::string_view month) const {
  const std::string prefix = order_.PayableReference(month) + "-";
  const Text<18> first(order_.BillingReference(month, 1));
  int64_t sequence = 0;
  for (auto added = addedBillingReferences_.lower_bound(first.View());
       added != addedBillingReferences_.end() && added->starts_with(prefix); ++added) {
    sequence = WholeNumber(std::string_view(*added).substr(prefix.size(), 3));
  }
  return sequence;
}

void OrderLedgers::AddRecord(const PayableOrderRecord& record) {
  *payables_ = record;
  if (HasOverflow(record) || !payables_.Add()) {
    report_.PrintMessage(texts_.payableRefused, TrimRight(record.PayableReference));
    return;
  }
  report_.PrintPayableLine(record);
}

void OrderLedgers::AddRecord(const MediaBillingRecord& record) {
  // Without Media Billing every record is an empty one, which is counted and listed all the same.
  *billing_ = billingInstalled_ ? record : MediaBillingRecord();
  CompactDescriptionLines(billing_->BillingDescription);
  if (HasOverflow(*billing_) || !billing_.Add()) {
    report_.PrintMessage(BillingRefused, record.BillingReference);
    return;
  }
  ++addedBillingCount_;
  if (billingInstalled_) addedBillingReferences_.emplace(billing_->BillingReference.View());
  report_.PrintBillingLines(*billing_);
}

void OrderLedgers::RemoveBillingRecords() {
  int64_t removedCount = 0;
  while (billingFound_ && ReadBillingFrom(prefix_) && BillingBeginsWith(prefix_)) {
    // Billed since the check. The order stays flagged, so the next run reports it as billed.
    if (IsBilled(*billing_)) {
      throw ProgramError(Error::ErrFileFailure,
                         Concat("Media Billing has just billed ",
                                TrimRight(billing_->BillingReference), ", so it must stay."));
    }
    report_.PrintRemovedLine(*billing_);
    if (billing_.Delete()) ++removedCount;
  }
  if (removedCount > 0) report_.PrintMessage(BillingRemoved, removedCount);
  RepeatKeptWarnings();
  if (const int64_t expected = ExpectedBillingCount(); expected != removedCount) Warn(expected);
}

/// It is printed with the order's other lines, once the commits are made; so it is kept in the
/// billing commit, for the run that finishes the order if this one is cut off before.
void OrderLedgers::Warn(int64_t postedCount) {
  report_.PrintMessage(BillingCountDiffers, postedCount);
  keptWarnings_.push_back(postedCount);
  warned_ = true;
}

void OrderLedgers::RemovePayableRecords() {
  int64_t removedCount = 0;
  while (ReadFirstPayable()) {
    report_.PrintRemovedLine(*payables_);
    if (payables_.Delete()) ++removedCount;
  }
  if (removedCount > 0) report_.PrintMessage(texts_.payablesRemoved, removedCount);
}

/// The note is written in the billing commit, and the order's count only at its mark, which a run
/// that was cut off did not reach.
int64_t OrderLedgers::ExpectedBillingCount() {
  return notes_.Count().value_or(WholeNumber(order_.PostedBillingCount));
}

bool OrderLedgers::ReadBillingFrom(std::string_view reference) {
  billing_->ClientCode = order_.ClientCode;
  billing_->BillingReference = reference;
  return billing_.ReadGreaterEqual();
}

bool OrderLedgers::BillingBeginsWith(std::string_view prefix) const {
  return billing_->ClientCode == order_.ClientCode &&
         billing_->BillingReference.View().starts_with(prefix);
}

bool OrderLedgers::ReadFirstPayable() {
  payables_->VendorCode = order_.VendorCode;
  payables_->PayableReference = prefix_;
  return payables_.ReadGreaterEqual() && payables_->VendorCode == order_.VendorCode &&
         payables_->PayableReference.View().starts_with(prefix_);
}

}  // namespace mo
