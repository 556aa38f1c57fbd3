#pragma once

#include "buyentry/buy_form.h"
#include "buyentry/entry_hooks.h"

namespace mo {

/// The hooks of buy entry. Page 0 of the form is a buy line; page 1 is mostly its contract.
class BuyHooks final : public EntryHooks {
 public:
  explicit BuyHooks(Context& programContext)
      : EntryHooks(programContext, "KELVARDA", BuyCampaignField, BuyProductField) {}

  FormDefinition Definition() override;
  DataFile* MainFile() override { return &line_; }
  bool OnEvent() override;
  bool OnSearchStart() override;
  bool OnFilter() override;
  bool OnBeforeChange() override;
  LookupList OnHelp(int field) override;
  void OnShown(int field) override;

  WriteVerdict OnBeforeAdd(WritePass pass) override { return SaveBuy(pass); }
  WriteVerdict OnBeforeUpdate(WritePass pass) override { return SaveBuy(pass); }
  WriteVerdict OnBeforeDelete(WritePass pass) override;
  /// The contract has been written, so its lines must follow it all the same.
  void OnWriteRefused() override { PropagateContractHeader(); }

 private:
  // The state of the form, and what is shown beside its fields: buy_entry.cpp.
  FileList Files() override;
  void BeginEdit();
  void ClearContract();
  void ResetFieldTypes();
  bool IsPrinted() const { return !IsBlank(contract_->PrintedDate.Day); }
  void ShowPrintedDate();
  void ShowOrderHeading();
  void ShowBuyTotal();
  void FillWeekCalendar();

  // buy_field_rules.cpp
  Verdict ValidateField(const FieldEdit& edit) override;
  bool ContractNumberRule();
  void ContractHeaderFill();
  bool HeaderFieldRule(const FieldEdit& edit);
  void DaypartRule(const FieldEdit& edit);
  bool SpotsPerDayRule(int field);
  bool DateRule(const FieldEdit& edit);
  void ShowEndDateMessage(std::string_view text);
  void BuildWeekCalendar();
  bool WeekFlagRule(const FieldEdit& edit);
  bool OrderPageRule(const FieldEdit& edit);

  // buy_saving.cpp
  WriteVerdict SaveBuy(WritePass pass);
  bool SaveBuyWork();
  bool AddNewContract();
  bool RewriteContract();
  void MarkOldContract();
  void PropagateContractHeader();

  File<BuyLineRecord> line_{context};
  File<ContractTextRecord> contract_{context};
  File<DaypartRecord> dayparts_{context};
  File<BuyLineRecord> otherLines_{context};  // a cursor that leaves the form alone

  bool startDateChanged_ = false;
  bool endDateChanged_ = false;
  bool newDaypart_ = false;
  bool weeklyIsDaySum_ = false;  // the weekly number was added up from the days, not typed
  Text<5> contractBeforeChange_;
  ContractTextRecord savedContract_;
};

}  // namespace mo
