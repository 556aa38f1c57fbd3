/*
 * Prepares the buy form for adding, searching and changing, and draws what stands beside its
 * fields. The event hooks first bring contract_, the locks and the change flags into a known
 * state; OnShown then picks by field number what to draw from line_ and contract_. ShowBuyTotal
 * and FillWeekCalendar are called from the field rules too, so typed values and shown records take
 * the same path.
 */
#include "buyentry/buy_entry.h"

#include "arithmetic/decimal.h"
#include "base/number_text.h"
#include "base/print_pattern.h"
#include "buyentry/buy_hooks.h"
#include "buyentry/buy_line.h"
#include "frame/record_frame.h"

namespace mo {

std::unique_ptr<Program> MakeBuyEntry(Context& context) {
  return MakeScreenProgram<BuyHooks>(context);
}

FormDefinition BuyHooks::Definition() {
  return BuyForm(*line_, *contract_, campaign.description, product.description);
}

FileList BuyHooks::Files() {
  return FileList(line_, clients, mediaTypes, vendors, layouts, campaign.file, product.file,
                  contract_, dayparts_, otherLines_);
}

bool BuyHooks::OnEvent() {
  ClearContract();
  BeginEdit();
  // The weeks locked after the line shown last are not this new line's, whose dates are blank.
  for (int field = FirstWeekField; field <= LastWeekField; ++field) form.SetLocked(field, false);
  return true;
}

bool BuyHooks::OnSearchStart() {
  // Fields after the last week, mostly the contract's, take no part in a search. BeginEdit and
  // ContractNumberRule bring them back with UseAllFields.
  form.FieldCount = LastWeekField;
  ResetFieldTypes();
  ClearContract();
  return true;
}

bool BuyHooks::OnFilter() {
  ClearContract();
  // The result is ignored: a line whose contract cannot be read still passes, with contract_
  // cleared.
  ContractNumberRule();
  return true;
}

bool BuyHooks::OnBeforeChange() {
  BeginEdit();
  // SaveBuy compares this with the number at saving time, to mark the contract that the line has
  // left.
  contractBeforeChange_ = line_->ContractNumber;
  return true;
}

LookupList BuyHooks::OnHelp(int field) {
  if (field != DaypartField) return EntryHooks::OnHelp(field);
  return {dayparts_.Handle(), dayparts_->DaypartDescription.size() + dayparts_->TimePeriod.size()};
}

void BuyHooks::OnShown(int field) {
  if (field == NumberField) ShowPrintedDate();
  if (field == ClientField) ShowClientName();
  if (field == MediaTypeField) ShowMediaTypeName();
  if (field == VendorField) ShowVendorName();
  if (field == EndYearField) FillWeekCalendar();
  if (field == FirstWeekField || field == BuyCampaignField) ShowBuyTotal();
  // Locked weeks run without a gap up to the last, so a locked neighbour means that the rest can
  // be skipped. With 10 weeks, fields 25 to 34 are open, and showing field 34 jumps to 76.
  if (field >= FirstWeekField && field < LastWeekField && form.Field(field + 1).Locked) {
    form.CurrentField = LastWeekField;
  }
  if (field == BuyCampaignField) ShowOrderHeading();
  if (field == BuyDetailLevelField) Describe(field, DetailLevelText(contract_->DetailLevel));
  if (field == BillWhenField) {
    Describe(field, contract_->BillWhen == "B"   ? "Bill client in broadcast month"
                    : contract_->BillWhen == "P" ? "Bill in month prior to broadcast month"
                                                 : "");
  }
}

void BuyHooks::BeginEdit() {
  form.UseAllFields();
  ResetFieldTypes();
  startDateChanged_ = endDateChanged_ = newDaypart_ = false;
  const DaySum days = SumSpotsPerDay(*line_);
  // Worked out anew from the line at hand: numbered days without an "R" mean that the weekly
  // number is their sum.
  weeklyIsDaySum_ = !days.rotates && days.spots > 0;
}

void BuyHooks::ClearContract() {
  contract_.Clear();
  ClearDescriptions();
}

void BuyHooks::ResetFieldTypes() {
  // Undoes the locks that ContractHeaderFill sets for a printed contract and SpotsPerDayRule for
  // added-up days.
  for (int field = ClientField; field <= AttentionField; ++field) form.SetLocked(field, false);
  form.SetLocked(SpotsPerWeekField, false);
}

void BuyHooks::ShowPrintedDate() {
  if (!IsPrinted()) return;
  Describe(NumberField,
           Concat("Printed ", contract_->PrintedDate.Shown(context.parameters.MonthFirst()),
                  contract_->CancelFlag.IsSet() ? "   ***CANCELLED***" : ""));
}

void BuyHooks::ShowOrderHeading() {
  display.Write(
      {3, 1},
      FormatPattern(R"( Client=\  \  Media type=\          \  Vendor=\  \  Contract no=\   \)",
                    line_->ClientCode, line_->MediaType, line_->VendorCode, line_->ContractNumber));
  display.ShowScreenHeaderOnly("Order Information");
}

void BuyHooks::ShowBuyTotal() {
  const bool onLinePage = form.IsOnScreen(SpotsPerWeekField);
  const int row = onLinePage ? form.Field(SpotsPerWeekField).Place.row
                             : form.Field(BuyCancelField).Place.row + 1;
  // Cleared before the early return, so that no old total stays when no spots are left. 13 running
  // weeks of 10 spots at 50.00 give 130 spots and 6,500.00.
  display.ClearToEndOfRow({row, DescriptionColumn});
  const int64_t spots = RunningWeeks(*line_) * WholeNumber(line_->SpotsPerWeek);
  if (spots == 0) return;
  const std::string total = FormatPattern("$$##,###,###.## total for & spots",
                                          Product(std::to_string(spots), line_->SpotRate), spots);
  // On page 1 a field covers the first two columns, and must not hide the digits of a huge total.
  const bool covered = !onLinePage && !total.starts_with("  ");
  display.Write({row, DescriptionColumn + (covered ? 2 : 0)}, total);
}

void BuyHooks::FillWeekCalendar() {
  if (IsBlank(line_->EndDate.Year)) return;
  const size_t weeks = FillWeeks(*line_);
  for (size_t week = 0; week < WeeksPerBuy; ++week) {
    const int field = FirstWeekField + static_cast<int>(week);
    const auto [row, column] = form.Field(field).Place;
    form.SetLocked(field, week >= weeks);
    // Seven blanks cover the date, the gap and the flag itself, so a week that has dropped out
    // leaves nothing on screen. ShowFieldValue puts the flag back for weeks in use.
    display.Write({row, column - 6}, "       ");
    if (week >= weeks) continue;
    const auto monday = DateField::FromCompact(line_->WeekDates[week]);
    display.Write({row, column - 6}, monday.MonthAndDay(context.parameters.MonthFirst()));
    form.ShowFieldValue(field);
  }
}

}  // namespace mo
