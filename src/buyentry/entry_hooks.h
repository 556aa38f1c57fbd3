#pragma once

#include <string_view>

#include "buyentry/described_code.h"
#include "buyentry/records.h"
#include "codefiles/records.h"
#include "frame/program_hooks.h"

namespace mo {

/// What buy entry and insertion entry share. Both forms begin with the order's number, its client,
/// its media type and its vendor, and both have a campaign and a product.
class EntryHooks : public ProgramHooks {
 public:
  static constexpr int NumberField = 1;
  static constexpr int ClientField = 2;
  static constexpr int MediaTypeField = 3;
  static constexpr int VendorField = 4;
  /// Where names, totals and messages stand on the row of their field.
  static constexpr int DescriptionColumn = 37;

  bool OnInit() override;
  bool OnOpenFiles() override;
  void OnCloseFiles() override;
  Verdict OnFieldAdd(const FieldEdit& edit) override { return ValidateField(edit); }
  Verdict OnFieldChange(const FieldEdit& edit) override { return ValidateField(edit); }
  /// What is remembered of the shown record must be what is stored now.
  void OnReread() override { OnFilter(); }
  /// The lists of the shared fields.
  LookupList OnHelp(int field) override;

 protected:
  EntryHooks(Context& programContext, std::string_view programName, int campaignField,
             int productField);

  /// All the program's files, in the order in which they are opened.
  virtual FileList Files() = 0;
  /// The program's field rules, which are the same in Add and in Change.
  virtual Verdict ValidateField(const FieldEdit& edit) = 0;

  /// Replaces what stands beside a field, if its page is on the screen.
  void Describe(int field, std::string_view text, Ink ink = Ink::Normal);

  // Each shows the name of the code in its field, and says whether the code is on file.
  bool ShowClientName();
  bool ShowMediaTypeName();
  bool ShowVendorName();

  /// "Summary billing" for "S" and "Detail billing" for "D".
  static std::string_view DetailLevelText(std::string_view detailLevel);

  void ClearDescriptions();
  void LookUpDescriptions(std::string_view client);
  void CheckDescriptions(const FieldEdit& edit);
  void SaveDescriptions();

  /// Puts the next number of the layout's counter into the number field, where F10 can repeat it,
  /// and shows it behind `announcement` until a key is pressed.
  void AssignNumber(std::string_view layoutKey, std::string_view announcement);
  /// Adds the text of a new order. When its number is in use, the user is told.
  bool AddOrderText(DataFile& orderText);
  /// After the order's text could not be written: blanks it and the number, and has editing start
  /// again at the number.
  void ClearFailedNumber(DataFile& orderText);
  /// Tells the user that another station has changed what was to be saved.
  void ShowChangedByAnother();

  File<ClientRecord> clients{context};
  File<MediaTypeRecord> mediaTypes{context};
  File<VendorRecord> vendors{context};
  File<OrderLayoutRecord> layouts{context};
  DescribedCode campaign;
  DescribedCode product;

 private:
  std::string_view programName_;
};

}  // namespace mo
