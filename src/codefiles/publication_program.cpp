/*
 * Maintains publication records on a one-page form and ties each to a vendor. The vendor code is
 * looked up in the vendor file when the field is entered or shown, and the name found is written
 * beside it. ShowVendorName serves both cases: its result decides whether an edit is accepted, and
 * is ignored when a record is merely displayed.
 */
#include "codefiles/publication_program.h"

#include "codefiles/records.h"
#include "frame/record_frame.h"

namespace mo {
namespace {

// The vendor code is the first field that Definition adds; this number must change if another
// field goes before it.
constexpr int VendorFieldNo = 1;

class PublicationHooks final : public ProgramHooks {
 public:
  using ProgramHooks::ProgramHooks;

  FormDefinition Definition() override {
    PublicationRecord& publication = *publications_;
    FormDefinition definition("Publication Record");
    definition.AddPage(R"(



               Vendor code      ____
               Publication code ____

               Name             _________________________
               Address          _________________________
                                _________________________
                                ______________________________

               Attention        ________________________________

               Circulation      __________

               Std Adv Units?   _)");
    definition.AddText(publication.VendorCode, {6, 33}).Required().Capitals();
    definition.AddText(publication.PublicationCode, {7, 33}).Required().Capitals();
    definition.AddText(publication.PublicationName, {9, 33}).Required();
    definition.AddText(publication.PublicationAddress1, {10, 33});
    definition.AddText(publication.PublicationAddress2, {11, 33});
    definition.AddText(publication.PublicationAddress3, {12, 33});
    definition.AddText(publication.PublicationAttention, {14, 33});
    definition.AddNumber(publication.Circulation, {16, 33}).Between("1", "9999999999");
    definition.AddFlag(publication.StandardAdUnits, {18, 33}).Required().Initially("N");
    return definition;
  }

  DataFile* MainFile() override { return &publications_; }

  bool OnInit() override {
    SetProgramName("SKEPPOLA");
    return true;
  }

  bool OnOpenFiles() override {
    // Enlarged before the files are opened, and restored only after they are closed.
    context.handleTable.Enlarge();
    files_.Open();
    return true;
  }

  void OnCloseFiles() override {
    files_.Close();
    context.handleTable.Restore();
  }

  Verdict OnFieldAdd(const FieldEdit& edit) override { return ValidateVendorField(edit); }
  Verdict OnFieldChange(const FieldEdit& edit) override { return ValidateVendorField(edit); }

  // Only the vendor code offers a list to choose from; other fields return an empty one.
  LookupList OnHelp(int field) override {
    if (field != VendorFieldNo) return {};
    return {vendors_.Handle(), vendors_->VendorName.size()};
  }

  void OnShown(int field) override {
    if (field == VendorFieldNo) ShowVendorName();
  }

 private:
  Verdict ValidateVendorField(const FieldEdit& edit) {
    // Other fields are accepted without reading the vendor file.
    return AcceptIf(edit.field != VendorFieldNo || ShowVendorName());
  }

  // A blank code counts as not found and is not looked up. The name is written in either case, so
  // the cleared buffer then blanks out the name of the vendor shown before.
  bool ShowVendorName() {
    vendors_.Clear();
    vendors_->VendorCode = publications_->VendorCode;
    const bool found = !IsBlank(vendors_->VendorCode) && vendors_.ReadKey();
    // The code fills columns 33 to 36, so the name follows it after two blanks.
    display.Write({6, 39}, vendors_->VendorName);
    return found;
  }

  File<PublicationRecord> publications_{context};
  File<VendorRecord> vendors_{context};
  FileList files_{publications_, vendors_};
};

}  // namespace

std::unique_ptr<Program> MakePublications(Context& context) {
  return MakeScreenProgram<PublicationHooks>(context);
}

}  // namespace mo
