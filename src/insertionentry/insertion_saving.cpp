#include "frame/record_steps.h"
#include "insertionentry/insertion_hooks.h"
#include "insertionentry/reservation_files.h"

namespace mo {

WriteVerdict InsertionHooks::OnBeforeAdd(WritePass pass) {
  if (pass == WritePass::BeforeWrite) return SaveReservationData();
  CheckKeyChanged();
  return WriteVerdict::Write;
}

WriteVerdict InsertionHooks::OnBeforeUpdate(WritePass pass) {
  if (pass == WritePass::BeforeWrite) return SaveReservationData();
  CheckKeyChanged();
  CheckOrderEmptied();
  return WriteVerdict::Write;
}

WriteVerdict InsertionHooks::OnBeforeDelete(WritePass pass) {
  if (pass == WritePass::AfterWrite) CheckOrderEmptied();
  return WriteVerdict::WriteAndCallAgain;
}

/// Writes all but the insertion itself, and leaves the files in agreement whether or not that
/// write follows.
WriteVerdict InsertionHooks::SaveReservationData() {
  if (RekeyingMakesDuplicate()) {
    ShowDuplicateMessage(display);
    return RefuseKeepingText();
  }
  SaveDescriptions();
  if (IsBlank(FormKey().SpaceReservationNumber)) {
    if (AddReservationText()) return WriteVerdict::WriteAndCallAgain;
  } else {
    if (ReservationIsAsRead()) {
      // The order goes first, so that changed terms are never posted without a new release.
      if (!MarkOrderChanged()) return RefuseKeepingText();
      if (RewriteReservationText()) return WriteVerdict::WriteAndCallAgain;
    }
    CheckKeyChanged();  // what a refused re-keying has moved follows the text back
    ShowChangedByAnother();
  }
  ClearFailedNumber(text_);
  return WriteVerdict::Refuse;
}

WriteVerdict InsertionHooks::RefuseKeepingText() {
  textKept_ = true;
  return WriteVerdict::Refuse;
}

/// Whether the form gives an existing reservation another client, media type, vendor or
/// publication.
bool InsertionHooks::IsRekeying() {
  return !IsBlank(FormKey().SpaceReservationNumber) && FormKey() != rememberedText_.Reservation;
}

bool InsertionHooks::RekeyingMakesDuplicate() {
  if (!IsRekeying()) return false;
  *otherInsertions_ = *insertion_;
  otherInsertions_->Reservation = rememberedText_.Reservation;
  return otherInsertions_.ReadKey();
}

bool InsertionHooks::AddReservationText() {
  AssignNumber(OrderLayoutRecord::SpaceReservation, "Space reservation number for this insertion=");
  text_->Reservation = FormKey();
  rememberedText_ = *text_;
  return AddOrderText(text_);
}

/// False when another station has changed the text, or has released an order that locks its key.
bool InsertionHooks::ReservationIsAsRead() {
  return ReadReservationText(otherTexts_, FormKey().SpaceReservationNumber) &&
         ImageOf(*otherTexts_) == ImageOf(rememberedText_) &&
         !(IsRekeying() && ReadFirstOf(otherOrders_, rememberedText_.Reservation));
}

/// A changed order must be released again before it may be posted. When another station has
/// written the order meanwhile, the user is told and the form gets the stored marks.
bool InsertionHooks::MarkOrderChanged() {
  if (IsBlank(insertion_->InsertionOrderNumber) || !recordChanged_) return true;
  order_->PrintRequestFlag.Set(true);
  order_->PostFlag.Set(false);
  if (order_.Rewrite()) return true;
  ReadOrder(order_, FormKey(), insertion_->InsertionOrderNumber);
  ShowChangedByAnother();
  return false;
}

/// A re-keying moves the insertions before the text and again after it. A save cut short before
/// the text is written leaves the text under its old key, so the same entry made again re-keys it
/// and moves whatever is left. Another station that adds an insertion under the old key looks at
/// the text after its add and follows it; when it looked too early, the second move takes its
/// insertion.
bool InsertionHooks::RewriteReservationText() {
  text_->Reservation = FormKey();
  if (ImageOf(*text_) == ImageOf(rememberedText_)) return true;
  const ReservationKey from = rememberedText_.Reservation;
  const bool rekeying = IsRekeying();
  if (rekeying) RekeyReservation(from, FormKey());
  if (!text_.Rewrite()) return false;
  if (rekeying) {
    // A release adds its order and then looks at the text; here the text is written and then the
    // orders are looked at. So of two that cross, at least one sees the other and gives way.
    if (ReadFirstOf(otherOrders_, from)) {
      *text_ = rememberedText_;
      text_.Rewrite();
      return false;
    }
    RekeyReservation(from, FormKey());
  }
  rememberedText_ = *text_;
  return true;
}

/// All the insertions move, or none of them. Nothing in the batch waits for a key; an error leaves
/// it, and so undoes it, before its box waits. With nothing to move, the file is not locked.
void InsertionHooks::RekeyReservation(const ReservationKey& from, const ReservationKey& to) {
  if (!ReadFirstOf(otherInsertions_, from)) return;
  FileBatch batch(otherInsertions_);
  RewriteEach(otherInsertions_, [&] {
    if (!ReadFirstOf(otherInsertions_, from)) return false;
    otherInsertions_->Reservation = to;
    return true;
  });
  batch.Commit();
}

/// The insertions under the form's key follow the text of their reservation when another station
/// has re-keyed it a moment before, or when a re-keying of this one has been refused.
void InsertionHooks::CheckKeyChanged() {
  if (ReadReservationText(otherTexts_, FormKey().SpaceReservationNumber) &&
      otherTexts_->Reservation != FormKey()) {
    RekeyReservation(FormKey(), otherTexts_->Reservation);
  }
}

/// Hands an order that has lost its last insertion to the next posting, which removes its records.
/// The marks are written before the warning, which may wait for ever.
void InsertionHooks::CheckOrderEmptied() {
  const auto emptied = [&] {
    return !ReadFirstInOrder(otherInsertions_, rememberedKey_, rememberedOrderNumber_);
  };
  if (IsBlank(rememberedOrderNumber_) || !emptied()) return;
  bool onFile = false;
  RewriteEach(otherOrders_, [&] {
    OrderControlRecord& order = *otherOrders_;
    order.InsertionOrderNumber = rememberedOrderNumber_;
    onFile = otherOrders_.ReadKey(OrderControlRecord::ByOrderNumber);
    const OrderControlRecord stored = order;
    order.PrintRequestFlag.Set(false);
    order.PostFlag.Set(true);
    return onFile && ImageOf(order) != ImageOf(stored) && emptied();
  });
  WarnOrderEmptied();
  if (!onFile) {
    throw ProgramError(Error::ErrFileFailure,
                       Concat("Order P", rememberedOrderNumber_, " is not on file."));
  }
}

void InsertionHooks::WarnOrderEmptied() {
  display.ShowScreenHeader();
  display.Beep();
  display.ShowMessageOnRow(8, "*****  W A R N I N G *****", Ink::StatusLine);
  const std::string removed = Concat("You have just removed the last insertion record from order P",
                                     rememberedOrderNumber_, ".");
  int row = 11;
  for (const char* line :
       {removed.c_str(), "", "This order WILL NOT BE REPRINTED.", "",
        "The records from this order WILL BE REMOVED from A/P and Media Billing.", "",
        "You may need to send a notice to the publication telling them that you",
        "have cancelled this order.  If you did not mean to cancel this order,",
        "then you should enter an insertion record for it."}) {
    display.Write({row++, 1}, line, Ink::StatusLine);
  }
  display.ShowMessageAndWait("Press <Esc> to continue.");
}

}  // namespace mo
