/*
 * Connects the insertion screen to the record frame: it supplies the form and the files, and keeps
 * the order marks, reservation text and descriptions in step with the main record. The form works
 * on the hooks' own buffers, so clearing or filling a buffer changes what its fields hold.
 * `OnFilter` loads what belongs to a record that was read, while `OnEvent` empties it for a new
 * one; both go through `BeginEdit`, which resets locks and flags. The remembered key and text are
 * what the field rules later compare the typed values with.
 */
#include "insertionentry/insertion_entry.h"

#include "arithmetic/decimal.h"
#include "base/number_text.h"
#include "base/print_pattern.h"
#include "frame/record_frame.h"
#include "insertionentry/insertion_hooks.h"
#include "insertionentry/reservation_files.h"
#include "insertionentry/space_text.h"

namespace mo {
namespace {

std::string_view OrderTypeText(const Text<1>& orderType) {
  if (orderType == "1") return "Vendor bills agency, agency bills client";
  if (orderType == "2") return "Vendor bills client, agency bills for markup";
  if (orderType == "3") return "Vendor bills client, agency bills nothing";
  return "";
}

}  // namespace

std::unique_ptr<Program> MakeInsertionEntry(Context& context) {
  return MakeScreenProgram<InsertionHooks>(context);
}

FormDefinition InsertionHooks::Definition() {
  return InsertionForm(
      {*insertion_, spaceText_, *order_, *text_, campaign.description, product.description});
}

FileList InsertionHooks::Files() {
  return FileList(insertion_, clients, mediaTypes, vendors, publications_, spaces_, colors_, order_,
                  layouts, campaign.file, product.file, text_, otherInsertions_, otherOrders_,
                  otherTexts_);
}

bool InsertionHooks::OnEvent() {
  ClearReservationText();
  order_.Clear();
  BeginEdit();
  return true;
}

bool InsertionHooks::OnSearchStart() {
  // Must come before the field count is set, because `BeginEdit` inside it turns all fields on
  // again.
  OnEvent();
  // Ends the criteria at the last order mark, which leaves out the reservation page. `OnShown`
  // also recognises a search by this count.
  form.FieldCount = OrderReplacesField;
  return true;
}

std::string InsertionHooks::SearchValue(int field) {
  // The record keeps the space in parts, so it is put into the same wording that the form shows.
  if (field == SpaceField) return FormatSpaceText(insertion_->Space);
  if (field < OrderCancelField) return EntryHooks::SearchValue(field);
  // Read through `otherOrders_`, so that `order_`, which the form's fields are bound to, is not
  // disturbed.
  ReadOrder(otherOrders_, FormKey(), insertion_->InsertionOrderNumber);
  return std::string(field == OrderCancelField     ? otherOrders_->CancelFlag.letter
                     : field == OrderRevisionField ? otherOrders_->CurrentRevision
                                                   : otherOrders_->ReplacesRevision);
}

// Accepts each record it is given; its work is to load what the form shows beside it.
bool InsertionHooks::OnFilter() {
  spaceText_ = FormatSpaceText(insertion_->Space);
  // An empty order makes `CheckInsertionOrder` read the marks again. Otherwise it could take marks
  // left from earlier editing as the current ones.
  order_.Clear();
  BeginEdit();
  if (ReloadReservationText()) LookUpDescriptions(FormKey().ClientCode);
  // `LockReservationKey` uses this to tell whether a changed record still has its own reservation
  // number.
  rememberedKey_ = FormKey();
  rememberedOrderNumber_ = insertion_->InsertionOrderNumber;
  return true;
}

bool InsertionHooks::OnBeforeChange() {
  BeginEdit();
  return true;
}

LookupList InsertionHooks::OnHelp(int field) {
  if (field == PublicationField) {
    // Publications are keyed by vendor and code, so the list also gets the vendor from the form.
    return {publications_.Handle(), publications_->PublicationName.size(),
            std::string(FormKey().VendorCode)};
  }
  if (field == SpaceField) return {spaces_.Handle(), spaces_->CodeDescription.size()};
  if (field == ColorField) return {colors_.Handle(), colors_->CodeDescription.size()};
  return EntryHooks::OnHelp(field);
}

void InsertionHooks::OnShown(int field) {
  // While criteria are typed there is no order whose marks could be shown or locked.
  if (form.FieldCount == OrderReplacesField) return;
  if (field == ClientField) ShowClientName();
  if (field == MediaTypeField) ShowMediaTypeName();
  if (field == VendorField) ShowInsertionVendor();
  if (field == PublicationField) ShowPublicationName();
  if (field == SpaceField) ShowSpaceDescription();
  if (field == ColorField) ShowCodeDescription(field, colors_, insertion_->ColorCode);
  if (field == UnitRateField) ShowInsertionTotal();
  if (field == OrderNumberField) CheckInsertionOrder();
  if (field == OrderTypeField) {
    ShowReservationHeading();
    Describe(field, OrderTypeText(text_->OrderType));
  }
  if (field == ReservationDetailLevelField) {
    Describe(field, text_->OrderType == "3" ? "Client is not billed."
                                            : DetailLevelText(text_->DetailLevel));
  }
}

// Starts with everything unlocked; `LockReservationKey` and `CheckInsertionOrder` lock fields
// again once the reservation and order are known.
void InsertionHooks::BeginEdit() {
  form.UseAllFields();
  SetLocked(ClientField, PublicationField, false);
  SetLocked(OrderCancelField, OrderReplacesField, false);
  recordChanged_ = textKept_ = false;
}

void InsertionHooks::ClearReservationText() {
  *text_ = rememberedText_ = {};
  ClearDescriptions();
}

/// Page 1 is left blank when the number has no text.
bool InsertionHooks::ReloadReservationText() {
  // Both copies are emptied before the read, so after a failure neither holds the text or key of
  // an earlier reservation.
  ClearReservationText();
  const bool found = ReadReservationText(text_, FormKey().SpaceReservationNumber);
  if (found) rememberedText_ = *text_;
  return found;
}

void InsertionHooks::SetLocked(int firstField, int lastField, bool locked) {
  // Both ends are included, so the fields of a range must have consecutive numbers.
  for (int field = firstField; field <= lastField; ++field) form.SetLocked(field, locked);
}

bool InsertionHooks::ShowInsertionVendor() {
  if (!ShowVendorName()) return false;
  // Fills in the vendor's percentage only when there is none, so one that was typed stays.
  // `ValidateInsertionField` blanks it when the vendor changes, which lets the new default in.
  if (IsBlank(text_->Commission)) text_->Commission = vendors->VendorCommissionPercent;
  return true;
}

bool InsertionHooks::ShowPublicationName() {
  *publications_ = {FormKey().VendorCode, FormKey().PublicationCode};
  // A blank code is valid here, whereas `ShowCodeDescription` counts one as not found.
  const bool valid = IsBlank(publications_->PublicationCode) || publications_.ReadKey();
  Describe(PublicationField, publications_->PublicationName);
  return valid;
}

bool InsertionHooks::ShowCodeDescription(int field, File<CodeRecord>& codes, const Text<2>& code) {
  *codes = {code};
  const bool found = !IsBlank(code) && codes.ReadKey();
  Describe(field, codes->CodeDescription);
  return found;
}

/// A size has no description, even when it begins like a code.
void InsertionHooks::ShowSpaceDescription() {
  if (!ShowCodeDescription(SpaceField, spaces_, insertion_->Space.SpaceCode)) {
    Describe(SpaceField, "");
  }
}

void InsertionHooks::ShowInsertionTotal() {
  const std::string total =
      FormatPattern("Total = #,###,###.##", Product(insertion_->Times, insertion_->UnitRate));
  // With 3 times at 250.00 the total reads 750.00; with 001 the description stays blank, as the
  // total would just repeat the rate.
  Describe(UnitRateField, NumberValue(insertion_->Times) > 1 ? total : "");
}

void InsertionHooks::ShowReservationHeading() {
  const ReservationKey& key = FormKey();
  // Row 3 is left empty by the reservation page. The key fields are on the first page, so this
  // line repeats them.
  display.Write(
      {3, 1},
      FormatPattern(
          R"( Client=\  \  Media type=\          \  Vendor=\  \  Publ=\  \  Sp res no=\   \)",
          key.ClientCode, key.MediaType, key.VendorCode, key.PublicationCode,
          key.SpaceReservationNumber));
}

}  // namespace mo
