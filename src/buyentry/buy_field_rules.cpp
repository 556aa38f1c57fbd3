/*
 * Judges each field of the buy form as it is left, and carries out what follows from its value.
 * ValidateField sends the field to a rule by its number; the rules change line_ and contract_,
 * redraw dependent fields, lock those that are now fixed, and may move form.CurrentField. Some
 * rules wait for the last field of a group, Sunday or the end year, because only then can the
 * group be judged as a whole. The change flags gathered on the way decide whether the week
 * calendar is rebuilt.
 */
#include "arithmetic/dates.h"
#include "buyentry/buy_hooks.h"
#include "buyentry/buy_line.h"

namespace mo {
namespace {

constexpr std::string_view DescriptionPlaceholder = "-->Enter Description";
// Exactly the 20 characters that a time period holds. A longer text could not be stored whole, and
// the comparison in ValidateField would no longer recognise it.
constexpr std::string_view TimePeriodPlaceholder = "-->Enter Time period";

}  // namespace

Verdict BuyHooks::ValidateField(const FieldEdit& edit) {
  const int field = edit.field;
  if (field == NumberField) {
    if (!ContractNumberRule()) return Verdict::Refuse;
    if (!IsBlank(line_->ContractNumber)) ContractHeaderFill();
    return Verdict::Accept;
  }
  // The ranges rest on the order of BuyField. The contract number has returned above, so this
  // takes only the client, media type, vendor and attention.
  if (field <= AttentionField) return AcceptIf(HeaderFieldRule(edit));
  if (field == ProgramField)
    return AcceptIf(line_->ProgramDaypartStation != DescriptionPlaceholder);
  if (field == TimePeriodField) return AcceptIf(line_->TimePeriod != TimePeriodPlaceholder);
  if (field >= MondayField && field <= SundayField) return AcceptIf(SpotsPerDayRule(field));
  if (field >= StartMonthField && field <= EndYearField) return AcceptIf(DateRule(edit));
  if (field >= FirstWeekField && field <= LastWeekField) return AcceptIf(WeekFlagRule(edit));
  if (field > LastWeekField) return AcceptIf(OrderPageRule(edit));
  if (field == DaypartField) DaypartRule(edit);
  // By the weekly number, the days and the dates have had their say in the total.
  if (field == SpotsPerWeekField && edit.changed) weeklyIsDaySum_ = false;
  // SpotsPerDayRule can set the weekly number without its being typed, so its total is redrawn
  // even when the edit changed nothing.
  if ((field == SpotRateField && edit.changed) || field == SpotsPerWeekField) ShowBuyTotal();
  return Verdict::Accept;
}

bool BuyHooks::ContractNumberRule() {
  Describe(NumberField, "(Leave blank to assign a new number.)");
  if (IsBlank(line_->ContractNumber)) {
    ResetFieldTypes();
    // A new contract may start from the values of one shown before. Its revisions, billing count,
    // printing, posting and cancelling are reset, while fields such as the market and the
    // instructions are left as they stand.
    contract_->CurrentRevision = "";
    contract_->ReplacesRevision = "";
    contract_->PostedBillingCount = "";
    contract_->PrintedDate = {};
    contract_->PostFlag.Set(false);
    contract_->CancelFlag.Set(false);
    contract_->PrintRequestFlag.Set(true);
    return true;
  }
  form.UseAllFields();
  // Emptied before the key goes in, so that nothing of the contract read before mixes with this
  // one.
  ClearContract();
  contract_->ContractNumber = line_->ContractNumber;
  if (!contract_.ReadKey()) {
    Describe(NumberField, "*** Not a valid contract number.", Ink::StatusLine);
    ClearContract();
    return false;
  }
  LookUpDescriptions(contract_->ClientCode);
  ShowPrintedDate();
  return true;
}

void BuyHooks::ContractHeaderFill() {
  line_->ClientCode = contract_->ClientCode;
  line_->MediaType = contract_->MediaType;
  line_->VendorCode = contract_->VendorCode;
  line_->Attention = contract_->Attention;
  for (int field = ClientField; field <= AttentionField; ++field) {
    form.ShowFieldValue(field);
    OnShown(field);
    // Locked after OnShown has drawn the name. The header of a printed contract can then not be
    // altered from a line, and the cursor moves on to the attention, the last of the locked
    // fields.
    if (IsPrinted()) form.SetLocked(field, true);
  }
  if (IsPrinted()) form.CurrentField = AttentionField;
}

/// The client, media type, vendor and attention, which the contract has too.
bool BuyHooks::HeaderFieldRule(const FieldEdit& edit) {
  if (edit.field == AttentionField) {
    contract_->Attention = line_->Attention;
  } else if (edit.field == ClientField && ShowClientName()) {
    contract_->ClientCode = line_->ClientCode;
    // Only a blank level takes the client's default, so a level already chosen outlasts a change
    // of client.
    if (IsBlank(contract_->DetailLevel)) contract_->DetailLevel = clients->BroadcastDetailDefault;
  } else if (edit.field == MediaTypeField && ShowMediaTypeName()) {
    contract_->MediaType = line_->MediaType;
  } else if (edit.field == VendorField && ShowVendorName()) {
    contract_->VendorCode = line_->VendorCode;
  } else {
    // A locked field cannot be corrected where it stands, so the cursor goes back to the contract
    // number, where another contract can be chosen.
    if (edit.wasLocked) form.CurrentField = NumberField;
    return false;
  }
  return true;
}

void BuyHooks::DaypartRule(const FieldEdit& edit) {
  if (IsBlank(line_->DaypartCode)) {
    newDaypart_ = false;
  } else if (edit.changed) {
    dayparts_->DaypartCode = line_->DaypartCode;
    // An unknown code puts placeholders into both texts, which ValidateField refuses until they
    // are replaced. SaveBuyWork then adds the daypart from what was typed.
    newDaypart_ = !dayparts_.ReadKey();
    line_->ProgramDaypartStation =
        newDaypart_ ? DescriptionPlaceholder : dayparts_->DaypartDescription.View();
    line_->TimePeriod = newDaypart_ ? TimePeriodPlaceholder : dayparts_->TimePeriod.View();
    form.ShowFieldValue(ProgramField);
    form.ShowFieldValue(TimePeriodField);
  }
}

bool BuyHooks::SpotsPerDayRule(int field) {
  if (!IsSpotsPerDay(form.Value(field))) return false;
  // The days are added up only on leaving Sunday, the last of them. Days of 2, 2 and 1 give a
  // locked weekly number of 5; an "R" beside a number above zero is refused.
  if (field != SundayField) return true;
  const DaySum sum = SumSpotsPerDay(*line_);
  if (sum.rotates) {
    if (sum.spots != 0) return false;
    // The weekly number of rotated days is typed. Once typed it stays, so that changing another
    // field of the line does not have it typed again; what the days had added up must go.
    if (IsBlank(line_->SpotsPerWeek) || weeklyIsDaySum_) line_->SpotsPerWeek.SetRightAligned("0");
    weeklyIsDaySum_ = false;
  } else if (sum.spots > 0) {
    line_->SpotsPerWeek.SetRightAligned(std::to_string(sum.spots));
    weeklyIsDaySum_ = true;
  }
  // With the days blank or zero and no "R", neither branch runs: the weekly number keeps its value
  // and is open for typing.
  form.SetLocked(SpotsPerWeekField, sum.spots > 0);
  form.ShowFieldValue(SpotsPerWeekField);
  return true;
}

bool BuyHooks::DateRule(const FieldEdit& edit) {
  if (edit.changed) (edit.field <= StartYearField ? startDateChanged_ : endDateChanged_) = true;
  DateField& end = line_->EndDate;
  // Day first, the day is typed before the month: it is neither replaced nor judged by it.
  const bool dayFirst = context.parameters.FormsDayFirst();
  // Leaving the end month blank takes over the start date, as for a buy of a single day; the
  // copied day and year are redrawn at once.
  if (edit.field == EndMonthField && IsBlank(end.Month) && edit.endedForward) {
    if (dayFirst && !IsBlank(end.Day)) return false;
    end = line_->StartDate;
    for (int field = EndMonthField; field <= EndYearField; ++field) form.ShowFieldValue(field);
  }
  if (edit.field == EndDayField) return dayFirst || !IsBlank(end.Day) || IsBlank(end.Month);
  if (edit.field == EndYearField) {
    // Clears the message of an earlier refusal first, so that it does not stay beside a corrected
    // date.
    ShowEndDateMessage("");
    if (end.Compact() < line_->StartDate.Compact()) return false;
    // The order would promise the station weeks that are never posted, paid or billed.
    if (const BuyWeeks weeks(line_->StartDate, end); weeks.endsLater) {
      const auto last = DateField::FromCompact(weeks.LastDay());
      ShowEndDateMessage(
          Concat("Over 52 weeks: up to ", last.Shown(!context.parameters.FormsDayFirst())));
      return false;
    }
    BuildWeekCalendar();
  }
  return true;
}

void BuyHooks::ShowEndDateMessage(std::string_view text) {
  // Beside the end date, as the start date and "End date" fill the row up to it.
  const auto [row, column] = form.Field(EndYearField).Place;
  display.ClearToEndOfRow({row, column + 3});
  display.Write({row, column + 3}, text, Ink::StatusLine);
}

void BuyHooks::BuildWeekCalendar() {
  // A new start date moves the weeks, so their letters are dropped and FillWeeks sets "Y" afresh.
  // A new end date alone keeps "Y" and "N": going from 10 to 12 weeks leaves the first ten as they
  // are, and fills weeks 11 and 12 if blank.
  for (Flag& week : line_->WeekFlags) {
    // A refused letter must not stay behind in a week that is about to be locked.
    if (startDateChanged_ || (endDateChanged_ && !week.IsSet() && week.letter != "N")) week = {};
  }
  if (startDateChanged_ || endDateChanged_) FillWeekCalendar();
  // Reset so that passing the end year again without a change does not wipe the letters typed
  // since.
  startDateChanged_ = endDateChanged_ = false;
}

bool BuyHooks::WeekFlagRule(const FieldEdit& edit) {
  if (edit.changed) ShowBuyTotal();
  if (edit.field < LastWeekField && form.Field(edit.field + 1).Locked && edit.endedForward) {
    form.CurrentField = LastWeekField;
  }
  // Comes after the jump above, which makes leaving the last open week count as leaving the last
  // field. A buy that runs in no week sends the cursor back to the first.
  if (form.CurrentField < LastWeekField || RunningWeeks(*line_) > 0) return true;
  form.CurrentField = FirstWeekField;
  return false;
}

bool BuyHooks::OrderPageRule(const FieldEdit& edit) {
  CheckDescriptions(edit);
  if (edit.field == BuyDetailLevelField || edit.field == BillWhenField) OnShown(edit.field);
  if (edit.field == BuyRevisionField && contract_->CancelFlag.IsSet() &&
      IsBlank(contract_->CurrentRevision)) {
    contract_->CurrentRevision = "A";
  }
  // The replaced revision must come before the current one: "A" is accepted under "B", but "B" is
  // not.
  return edit.field != BuyReplacesField || IsBlank(contract_->ReplacesRevision) ||
         contract_->ReplacesRevision < contract_->CurrentRevision;
}

}  // namespace mo
