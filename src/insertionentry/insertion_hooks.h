#pragma once

#include "buyentry/entry_hooks.h"
#include "insertionentry/insertion_form.h"

namespace mo {

/// The hooks of insertion entry. Page 0 of the form is an insertion with the marks of its order;
/// page 1 is the text of its space reservation.
class InsertionHooks final : public EntryHooks {
 public:
  explicit InsertionHooks(Context& programContext)
      : EntryHooks(programContext, "PORSETHI", ReservationCampaignField, ReservationProductField) {}

  FormDefinition Definition() override;
  DataFile* MainFile() override { return &insertion_; }
  bool OnEvent() override;
  bool OnSearchStart() override;
  std::string SearchValue(int field) override;
  bool OnFilter() override;
  bool OnBeforeChange() override;
  LookupList OnHelp(int field) override;
  void OnShown(int field) override;

  WriteVerdict OnBeforeAdd(WritePass pass) override;
  WriteVerdict OnBeforeUpdate(WritePass pass) override;
  WriteVerdict OnBeforeDelete(WritePass pass) override;

 private:
  ReservationKey& FormKey() { return insertion_->Reservation; }

  // The state of the form, and what is shown beside its fields: insertion_entry.cpp.
  FileList Files() override;
  void BeginEdit();
  void ClearReservationText();
  bool ReloadReservationText();
  void SetLocked(int firstField, int lastField, bool locked);
  bool ShowInsertionVendor();
  bool ShowPublicationName();
  bool ShowCodeDescription(int field, File<CodeRecord>& codes, const Text<2>& code);
  void ShowSpaceDescription();
  void ShowInsertionTotal();
  void ShowReservationHeading();

  // insertion_field_rules.cpp
  Verdict ValidateField(const FieldEdit& edit) override;
  bool ValidateInsertionField(const FieldEdit& edit);
  bool LoadReservation(const FieldEdit& edit);
  bool LockReservationKey();
  void CopyReservationKey();
  bool ClientRule(const FieldEdit& edit);
  void DefaultBillingMonth();
  bool CheckInsertionDates();
  bool ParseSpaceDescription();
  bool CheckInsertionOrder();

  // insertion_saving.cpp
  WriteVerdict SaveReservationData();
  WriteVerdict RefuseKeepingText();
  bool IsRekeying();
  bool RekeyingMakesDuplicate();
  bool AddReservationText();
  bool ReservationIsAsRead();
  bool MarkOrderChanged();
  bool RewriteReservationText();
  void RekeyReservation(const ReservationKey& from, const ReservationKey& to);
  void CheckKeyChanged();
  void CheckOrderEmptied();
  void WarnOrderEmptied();

  // What the form lies over.
  File<InsertionRecord> insertion_{context};
  File<ReservationTextRecord> text_{context};
  File<OrderControlRecord> order_{context};
  Text<12> spaceText_;

  // Cursors over the same files, which leave the form alone.
  File<InsertionRecord> otherInsertions_{context};
  File<ReservationTextRecord> otherTexts_{context};
  File<OrderControlRecord> otherOrders_{context};

  File<PublicationRecord> publications_{context};
  File<CodeRecord> spaces_{context, SpaceCodeFileName};
  File<CodeRecord> colors_{context, ColorCodeFileName};

  // The shown insertion as it is stored.
  ReservationKey rememberedKey_;
  Text<5> rememberedOrderNumber_;
  // The form's reservation text as it was last read or written; blank for a new reservation.
  ReservationTextRecord rememberedText_;
  bool recordChanged_ = false;
  bool textKept_ = false;  // a refused save has left page 1 unwritten, so it must not be read over
};

}  // namespace mo
