/*
 * Checks each field as it is left and fills in what follows from it, such as names, defaults,
 * locks and the billing month. The reservation number has the widest effect: it loads the text,
 * decides whether the key fields are locked, and may replace what was typed in them. These rules
 * share `rememberedText_`, the text as last read, and `rememberedKey_`, the key of the record as
 * it was loaded. A false result from `ValidateInsertionField` refuses the entry.
 */
#include <utility>

#include "insertionentry/insertion_hooks.h"
#include "insertionentry/reservation_files.h"
#include "insertionentry/space_text.h"

namespace mo {
namespace {

/// What is wrong with the thru date; empty when nothing is.
std::string_view ThruDateFault(const DateField& first, const DateField& thru) {
  // A blank year means that there is no thru date, so nothing else is compared.
  if (IsBlank(thru.Year)) return "";
  // The form allows day 00 in the insertion date, but a range needs a real first day.
  if (first.Day == "00") return "Thru date not valid with day 00.";
  if (thru.Compact() <= first.Compact()) return "Thru date cannot be earlier.";
  // First 03-28-95 with thru 04-02-95 passes the comparison above and is refused here; thru
  // 03-30-95 is accepted.
  if (thru.Year != first.Year || thru.Month != first.Month) return "Dates must have same mo/yr.";
  return "";
}

}  // namespace

Verdict InsertionHooks::ValidateField(const FieldEdit& edit) {
  // Once set, the flag stays set until `BeginEdit`, even if later fields are unchanged.
  recordChanged_ = recordChanged_ || edit.changed;
  CheckDescriptions(edit);
  return AcceptIf(ValidateInsertionField(edit));
}

bool InsertionHooks::ValidateInsertionField(const FieldEdit& edit) {
  switch (edit.field) {
    case NumberField:
      return LoadReservation(edit);
    case ClientField:
      return ClientRule(edit);
    case MediaTypeField:
      return ShowMediaTypeName();
    case VendorField:
      // Blanked first, because `ShowInsertionVendor` fills in the vendor's percentage only when
      // none is there.
      if (edit.changed) text_->Commission = "";
      return ShowInsertionVendor();
    case PublicationField:
      return ShowPublicationName();
    case InsertionYearField:
      DefaultBillingMonth();
      return true;
    case ThruYearField:
      return CheckInsertionDates();
    case ClosingYearField:
      // Closing on the insertion date itself is accepted.
      return insertion_->ClosingDate.Compact() <= insertion_->InsertionDate.Compact();
    case SpaceField:
      return ParseSpaceDescription();
    case ColorField:
      return ShowCodeDescription(ColorField, colors_, insertion_->ColorCode);
    case OrderNumberField:
      return CheckInsertionOrder();
    case OrderRevisionField:
      // A cancelled order needs a revision letter, so a blank one becomes A.
      if (order_->CancelFlag.IsSet() && IsBlank(order_->CurrentRevision)) {
        order_->CurrentRevision = "A";
      }
      return true;
    case OrderReplacesField:
      // Revision B may replace A, but not B.
      return IsBlank(order_->ReplacesRevision) ||
             order_->ReplacesRevision != order_->CurrentRevision;
    default:
      OnShown(edit.field);  // the total, and the words for the order type and the detail level
      return true;
  }
}

bool InsertionHooks::LoadReservation(const FieldEdit& edit) {
  Describe(NumberField, "");
  // `exchange` clears the flag whatever happens, so it serves one check only. A changed number
  // means that the text must be read anyway.
  const bool keepText = std::exchange(textKept_, false) && !edit.changed;
  if (IsBlank(FormKey().SpaceReservationNumber)) {
    ClearReservationText();
    // Clearing the text also removed the order type, so its initial value is put back by hand.
    text_->OrderType = form.Field(OrderTypeField).InitialValue;
    SetLocked(ClientField, PublicationField, false);
    return true;
  }
  // Copied before the reload, which overwrites `rememberedText_`.
  const ReservationKey keyBefore = rememberedText_.Reservation;
  if (!keepText && !ReloadReservationText()) {
    Describe(NumberField, "*** Not valid.  Press <?> for help.", Ink::StatusLine);
    return false;
  }

  // What was typed over the key gives way when the key is locked or another station has changed it.
  const ReservationKey& stored = rememberedText_.Reservation;
  const bool locked = LockReservationKey();
  // A newly entered number brings in the stored key. With the same number, a typed client that
  // differs from the stored one is replaced if the key is locked or the stored key has changed
  // since the last read; otherwise it stays.
  const bool copy = edit.changed || (FormKey() != stored && (locked || stored != keyBefore));
  if (copy) CopyReservationKey();
  if (copy || locked) form.CurrentField = PublicationField;
  if (keepText) return true;

  // The terms just read are not those of a client or vendor that has been typed since.
  if (FormKey().ClientCode != stored.ClientCode) text_->DetailLevel = "";
  if (FormKey().VendorCode != stored.VendorCode) text_->Commission = "";
  LookUpDescriptions(FormKey().ClientCode);
  return true;
}

/// Says whether the client, media type, vendor and publication are locked.
bool InsertionHooks::LockReservationKey() {
  // A record being changed under its own number keeps its key locked without looking for orders.
  // Under another number, or when adding, the key is locked if the reservation already has an
  // order.
  const bool staying = form.Mode == FrameMode::Changing &&
                       FormKey().SpaceReservationNumber == rememberedKey_.SpaceReservationNumber;
  const bool locked = staying || ReadFirstOf(otherOrders_, rememberedText_.Reservation);
  SetLocked(ClientField, PublicationField, locked);
  return locked;
}

void InsertionHooks::CopyReservationKey() {
  FormKey() = rememberedText_.Reservation;
  for (int field = NumberField; field <= PublicationField; ++field) {
    form.ShowFieldValue(field);
    // `OnShown` brings the name beside each field into line with the copied code.
    OnShown(field);
  }
  display.Beep();
  display.Beep();
}

bool InsertionHooks::ClientRule(const FieldEdit& edit) {
  // The same pattern as for the commission: a new client drops the old detail level, so that the
  // client's default can take its place.
  if (edit.changed) text_->DetailLevel = "";
  if (!ShowClientName()) return false;
  if (IsBlank(text_->DetailLevel)) text_->DetailLevel = clients->InsertionDetailDefault;
  return true;
}

void InsertionHooks::DefaultBillingMonth() {
  // One part filled in is enough to leave both alone. With both blank, an insertion date of
  // 03-15-95 gives 03-95.
  if (!IsBlank(insertion_->BillingMonth) || !IsBlank(insertion_->BillingYear)) return;
  insertion_->BillingMonth = insertion_->InsertionDate.Month;
  insertion_->BillingYear = insertion_->InsertionDate.Year;
  form.ShowFieldValue(BillingMonthField);
  form.ShowFieldValue(BillingYearField);
}

bool InsertionHooks::CheckInsertionDates() {
  const auto [row, column] = form.Field(ThruYearField).Place;
  const std::string_view fault = ThruDateFault(insertion_->InsertionDate, insertion_->ThruDate);
  // The year is two columns wide, so three columns on leaves one blank before the message.
  // Clearing first also removes an earlier message once the dates are right.
  display.ClearToEndOfRow({row, column + 3});
  display.Write({row, column + 3}, fault, Ink::StatusLine);
  return fault.empty();
}

bool InsertionHooks::ParseSpaceDescription() {
  // All parts are reset first, so a code and the parts of an earlier size cannot remain together.
  SpaceParts& space = insertion_->Space = {};
  const std::string_view typed = TrimRight(spaceText_);
  // An entry short enough for a code is looked up as one and is not tried as a size.
  if (space.SpaceCode.Fits(typed)) {
    space.SpaceCode = typed;
    return ShowCodeDescription(SpaceField, spaces_, space.SpaceCode);
  }
  const std::optional<SpaceParts> size = ParseSpaceSize(typed);
  Describe(SpaceField, size ? "" : "*** INVALID SPACE DESCRIPTION ***");
  if (!size) return false;
  space = *size;
  // Written back in the standard wording, which is also what a record read later shows.
  spaceText_ = FormatSpaceText(space);
  return true;
}

/// Puts the marks of the insertion's order into their fields, or blanks and locks these. Marks that
/// are there already stay as they have been edited.
bool InsertionHooks::CheckInsertionOrder() {
  const Text<5>& number = insertion_->InsertionOrderNumber;
  // The number and the reservation must both match, since the key may have changed while the
  // number stayed the same.
  const bool held = !IsBlank(number) && order_->InsertionOrderNumber == number &&
                    order_->Reservation == FormKey();
  const bool found = held || ReadOrder(order_, FormKey(), number);
  for (int field = OrderCancelField; field <= OrderReplacesField; ++field) {
    form.SetLocked(field, !found);
    form.ShowFieldValue(field);
  }
  // A blank number is valid and leaves the marks locked; a number without an order is refused.
  return found || IsBlank(number);
}

}  // namespace mo
