#include "purge/purge_steps.h"

#include <memory>

#include "base/file_catalog.h"
#include "base/print_pattern.h"
#include "posting/order.h"

namespace mo {
namespace {

constexpr std::string_view CampaignType = "C";
constexpr std::string_view ProductType = "P";
constexpr int DeleteFailedDetail = 501;

constexpr int PanelRow = 7;
constexpr Position CountCaptionPlace{23, 34};
constexpr Position CountPlace{23, 42};

/// Whether the date, year first, comes before the cut-off. Every record of a dated step is judged
/// so, and the date is compared where it stands rather than made into a text.
bool IsBefore(const DateField& date, std::string_view cutoff) {
  for (const Text<2>* part : {&date.Year, &date.Month, &date.Day}) {
    if (const int order = part->View().compare(cutoff.substr(0, 2)); order != 0) return order < 0;
    cutoff.remove_prefix(2);
  }
  return false;
}

/// An order that is still to be printed or posted needs all its records.
template <class Order>
bool IsWaiting(const Order& order) {
  return order.PostFlag.IsSet() || order.PrintRequestFlag.IsSet();
}

/// The running count at its place, as the screen keeps it until it is made (a late drawing, as the
/// counter lines of the other runs are): the terminal shows it at most about 30 times a second, so
/// making its text at every record would be waste.
class RecordCount {
 public:
  RecordCount(Colors colors, int64_t count) : colors_(colors), count_(count) {}

  void operator()(Screen& screen) const {
    screen.Write(CountPlace, Concat(" ", std::to_string(count_), " "), colors_);
  }

 private:
  Colors colors_;
  int64_t count_;
};

}  // namespace

void Purge::Open() {
  orderFiles_.Open();
  CreateWorkFile(context_, inUse_);
  if (KeyedFile* billing = billing_.Handle()) billingNoteNames_ = billing->Notes().Names();
}

void Purge::Close() {
  orderFiles_.Close();
  inUse_.Close();
  inUse_.Remove();
}

/// The deletes of one walk, committed `DeletesInABatch` at a time. A batch begins at the first
/// delete after a commit, so a walk that removes nothing locks nothing and syncs nothing. One that
/// is not committed is undone when it goes out of scope.
class Purge::DeleteBatches {
 public:
  DeleteBatches(Purge& purge, DataFile& file) : purge_(purge), file_(file) {}

  /// Whether the current record was removed.
  bool Delete() {
    if (!batch_) batch_ = std::make_unique<FileBatch>(file_, WriteBatch::Size::Large);
    const bool removed = file_.Delete();
    if (++deletes_ == DeletesInABatch) Commit();
    return removed;
  }

  void Commit() {
    if (!batch_) return;
    purge_.RemoveNotesOfRemovedOrders();  // first, so that no cut leaves them without the orders
    batch_->Commit();
    batch_.reset();
    deletes_ = 0;
  }

 private:
  Purge& purge_;
  DataFile& file_;
  std::unique_ptr<FileBatch> batch_;  // not an optional, over which GCC 12 warns falsely
  int deletes_ = 0;
};

template <class Keep>
void Purge::Step(std::string_view title, DataFile& file, Counting counting, const Keep& keep) {
  ShowStep(title);
  // A step reads mostly its own file: the pages that the others keep from earlier steps would
  // only add to the memory that its batches take.
  orderFiles_.ReleaseMemory();
  lookedUp_ = {};
  DeleteBatches deletes(*this, file);
  // The work file is never synced, but a transaction for each note is still dear. It is the
  // station's own, so one batch of notes for the whole step keeps nobody waiting.
  FileBatch notes(inUse_);
  for (bool found = file.First(); found; found = file.Next()) {
    if (counting == Counting::Counted) {
      context_.display.screen.DrawLate<RecordCount>(context_.display.ColorsOf(Ink::Message),
                                                    ++recordCount_);
    }
    context_.display.Refresh();  // waits for nothing, so a batch may stay open across it
    if (!keep() && !deletes.Delete()) {
      // The open batches are undone as the error leaves this scope, before its box waits for a
      // key. Nothing is lost by that: the deletes undone are of records that are still there,
      // and the next run judges them as this one did and removes them again.
      context_.lastFileCall.FileDetailCode = DeleteFailedDetail;
      throw ProgramError(Error::ErrFileFailure,
                         Concat("A record of ", file.Name(),
                                " could not be removed: another station has just changed it."));
    }
  }
  deletes.Commit();
  notes.Commit();
}

void Purge::PurgeOldRecords(const DateField& insertionCutoff, const DateField& broadcastCutoff) {
  using enum Counting;
  if (const CompactDate cutoff = insertionCutoff.Compact(); !IsBlank(cutoff)) {
    Step("Remove old insertion records.", insertions_, Counted,
         [&] { return KeepInsertion(cutoff); });
  }
  // This step only reads the order controls, a reservation's in one statement for up to eight;
  // the next removes them.
  orders_.ReadAhead();
  Step("Remove old insertion text records.", reservations_, Counted,
       [&] { return KeepReservationText(); });
  orders_.ReadAhead(false);
  Step("Remove old Insertion Order Control Records.", orders_, Counted,
       [&] { return KeepOrderControl(); });
  if (const CompactDate cutoff = broadcastCutoff.Compact(); !IsBlank(cutoff)) {
    Step("Remove old spot buy records.", lines_, Counted, [&] { return KeepBuyLine(cutoff); });
  }
  Step("Remove old broadcast order text records.", contracts_, Counted,
       [&] { return KeepContractText(); });
  Step("Remove old campaign records.", campaigns_, Uncounted,
       [&] { return IsInUse(CampaignType, *campaigns_); });
  Step("Remove old product records.", products_, Uncounted,
       [&] { return IsInUse(ProductType, *products_); });
}

void Purge::ShowStep(std::string_view title) {
  Display& display = context_.display;
  if (stepsShown_ == 0) {
    display.ClearBelowCursor({4, 1});
    display.ClearStatusLines();
    display.ShowMessageOnRow(PanelRow, "*** PROCESSING STATUS ***", Ink::Message);
    display.Write(CountCaptionPlace, "Record #", Ink::Message);
  }
  ++stepsShown_;
  display.Write({PanelRow + 1 + stepsShown_, 5}, FormatPattern("##_.  &", stepsShown_, title));
  display.Repaint();
}

template <class LookUp>
bool Purge::OnceForOrder(std::string_view order, const LookUp& lookUp) {
  if (order != lookedUp_.order) lookedUp_ = {std::string(order), lookUp()};
  return lookedUp_.answer;
}

bool Purge::KeepInsertion(const CompactDate& cutoff) {
  if (!IsBefore(insertions_->InsertionDate, cutoff)) return true;
  const Text<5>& order = insertions_->InsertionOrderNumber;
  return IsBlank(order) || OnceForOrder(order.View(), [&] {
           orders_->InsertionOrderNumber = order;
           return !orders_.ReadKey(OrderControlRecord::ByOrderNumber) || IsWaiting(*orders_);
         });
}

bool Purge::KeepReservationText() {
  const ReservationKey& key = reservations_->Reservation;
  *insertions_ = {.Reservation = key};
  const bool hasInsertions = insertions_.ReadGreaterEqual() && insertions_->Reservation == key;
  // An order that has lost its last insertion must still be posted, to take it off the bill.
  if (!hasInsertions && !HasOrderToPost(key)) return false;
  NoteInUse(key.ClientCode, reservations_->ProductCode, reservations_->CampaignCode);
  return true;
}

bool Purge::KeepOrderControl() {
  const ReservationKey& reservation = orders_->Reservation;
  const bool keep = OnceForOrder(reservation.SpaceReservationNumber.View(), [&] {
    reservations_->Reservation = reservation;
    return reservations_.ReadKey(ReservationTextRecord::ByReservationNumber);
  });
  if (!keep) {
    RemoveNotesWith(reservation.ClientCode, "P", orders_->InsertionOrderNumber);
  }
  return keep;
}

bool Purge::KeepBuyLine(const CompactDate& cutoff) {
  if (!IsBefore(lines_->EndDate, cutoff)) return true;
  const Text<5>& contract = lines_->ContractNumber;
  return OnceForOrder(contract.View(), [&] {
    contracts_->ContractNumber = contract;
    return !contracts_.ReadKey() || IsWaiting(*contracts_);
  });
}

bool Purge::KeepContractText() {
  const ContractTextRecord& contract = *contracts_;
  *lines_ = {.ContractNumber = contract.ContractNumber};
  const bool hasLines =
      lines_.ReadGreaterEqual() && lines_->ContractNumber == contract.ContractNumber;
  // The same goes for a contract that lost its last line after it had gone to the station.
  const bool printed = !IsBlank(ImageOf(contract.PrintedDate));
  if (!hasLines && !(printed && IsWaiting(contract))) {
    RemoveNotesWith(contract.ClientCode, "B", contract.ContractNumber);
    return false;
  }
  NoteInUse(contract.ClientCode, contract.ProductCode, contract.CampaignCode);
  return true;
}

bool Purge::HasOrderToPost(const ReservationKey& reservation) {
  *orders_ = {.Reservation = reservation};
  for (bool found = orders_.ReadGreaterEqual(); found && orders_->Reservation == reservation;
       found = orders_.Next()) {
    if (orders_->PostFlag.IsSet()) return true;
  }
  return false;
}

/// Few orders have notes, none after postings that were not cut short, so only those are
/// written to.
void Purge::RemoveNotesWith(const Text<4>& client, std::string_view letter, const Text<5>& number) {
  if (billingNoteNames_.empty()) return;
  BillingNotes notes(billing_, client, OrderReferenceOf(letter, number));
  if (notes.IsAmong(billingNoteNames_)) notesToRemove_.push_back(notes);
}

void Purge::RemoveNotesOfRemovedOrders() {
  if (notesToRemove_.empty()) return;
  FileBatch batch(billing_);
  for (BillingNotes& notes : notesToRemove_) notes.Remove();
  batch.Commit();
  notesToRemove_.clear();
}

void Purge::NoteInUse(const Text<4>& client, const Text<4>& product, const Text<4>& campaign) {
  for (const auto& [type, code] : {std::pair(ProductType, product), {CampaignType, campaign}}) {
    if (IsBlank(code)) continue;
    *inUse_ = {Text<1>(type), client, code};
    if (noted_.emplace(ImageOf(*inUse_)).second) inUse_.Add();
  }
}

bool Purge::IsInUse(std::string_view type, const ClientCodeRecord& record) {
  *inUse_ = {Text<1>(type), record.ClientCode, record.Code};
  return inUse_.ReadKey();
}

}  // namespace mo
