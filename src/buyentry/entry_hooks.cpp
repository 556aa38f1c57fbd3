/*
 * Gives the two order entry forms their common behaviour: file handling, help lists, the texts
 * beside code fields, and the numbering of a new order. Client, media type and vendor are read
 * here into shared record buffers, from which their names are shown; campaign and product are
 * handled as a pair by their own objects. A form supplies its file list and field rules, and calls
 * these helpers from them.
 */
#include "buyentry/entry_hooks.h"

#include "buyentry/order_numbers.h"
#include "frame/record_steps.h"

namespace mo {

EntryHooks::EntryHooks(Context& programContext, std::string_view programName, int campaignField,
                       int productField)
    : ProgramHooks(programContext),
      campaign(programContext, form, CampaignFileName, campaignField),
      product(programContext, form, ProductFileName, productField),
      programName_(programName) {}

bool EntryHooks::OnInit() {
  SetProgramName(programName_);
  options.ReinitOption = true;
  options.PostWritePass = true;
  return true;
}

bool EntryHooks::OnOpenFiles() {
  // The table has to grow before the files are opened, and OnCloseFiles undoes both steps in the
  // opposite order.
  context.handleTable.Enlarge();
  Files().Open();
  return true;
}

void EntryHooks::OnCloseFiles() {
  Files().Close();
  context.handleTable.Restore();
}

LookupList EntryHooks::OnHelp(int field) {
  const std::string client(form.Value(ClientField));
  if (field == ClientField) return {clients.Handle(), clients->ClientName.size()};
  if (field == VendorField) return {vendors.Handle(), vendors->VendorName.size()};
  if (field == MediaTypeField) {
    // Media types belong to a client, so the list is given the client code now in the form as
    // well.
    return {mediaTypes.Handle(), mediaTypes->MediaTypeDescription.size(), client};
  }
  // The two forms keep campaign and product in different fields, so the field numbers come from
  // the objects and not from constants.
  for (DescribedCode* code : {&campaign, &product}) {
    if (field == code->CodeField()) return {code->file.Handle(), code->description.size(), client};
  }
  return {};
}

void EntryHooks::Describe(int field, std::string_view text, Ink ink) {
  // A field on another page has no row of its own here; writing its text would overwrite whatever
  // the visible page shows there.
  if (!form.IsOnScreen(field)) return;
  const Position at{form.Field(field).Place.row, DescriptionColumn};
  display.ClearToEndOfRow(at);
  display.Write(at, text, ink);
}

bool EntryHooks::ShowClientName() {
  clients.Clear();
  clients->ClientCode = form.Value(ClientField);
  // A blank code is not looked up, and gives false just as a code that is not on file does. The
  // description is rewritten in either case, so no earlier name stays beside the field.
  const bool found = !IsBlank(clients->ClientCode) && clients.ReadKey();
  Describe(ClientField, clients->ClientName);
  return found;
}

bool EntryHooks::ShowMediaTypeName() {
  mediaTypes.Clear();
  // The client is part of the key: the same media type code can stand for different records under
  // two clients.
  mediaTypes->ClientCode = form.Value(ClientField);
  mediaTypes->MediaType = form.Value(MediaTypeField);
  const bool found = !IsBlank(mediaTypes->MediaType) && mediaTypes.ReadKey();
  Describe(MediaTypeField, mediaTypes->MediaTypeDescription);
  return found;
}

bool EntryHooks::ShowVendorName() {
  vendors.Clear();
  vendors->VendorCode = form.Value(VendorField);
  const bool found = !IsBlank(vendors->VendorCode) && vendors.ReadKey();
  Describe(VendorField, vendors->VendorName);
  return found;
}

std::string_view EntryHooks::DetailLevelText(std::string_view detailLevel) {
  return detailLevel == "S" ? "Summary billing" : detailLevel == "D" ? "Detail billing" : "";
}

void EntryHooks::ClearDescriptions() {
  campaign.Clear();
  product.Clear();
}

void EntryHooks::LookUpDescriptions(std::string_view client) {
  campaign.LookUp(client);
  product.LookUp(client);
}

void EntryHooks::CheckDescriptions(const FieldEdit& edit) {
  campaign.Check(edit, form.Value(ClientField));
  product.Check(edit, form.Value(ClientField));
}

void EntryHooks::SaveDescriptions() {
  campaign.Save();
  product.Save();
}

void EntryHooks::AssignNumber(std::string_view layoutKey, std::string_view announcement) {
  // The advanced counter is already stored when this returns. Nothing here gives a number back, so
  // an order that is then abandoned leaves a gap.
  const std::string number = TakeNextNumber(layouts, layoutKey);
  form.SetValue(NumberField, number);
  form.PreviousValue(NumberField) = number;
  display.BlankRow(24);
  display.ShowMessageOnRow(24, Concat(announcement, number, ".  Press any key."), Ink::Message);
  display.Beep();
  display.WaitAnyKey();
  display.BlankRow(24);
}

bool EntryHooks::AddOrderText(DataFile& orderText) {
  // A false result is taken to mean that the key exists already, and the caller learns that the
  // order was not added.
  if (orderText.Add()) return true;
  ShowDuplicateMessage(display);
  return false;
}

void EntryHooks::ClearFailedNumber(DataFile& orderText) {
  form.SetValue(NumberField, "");
  orderText.Clear();
  ClearDescriptions();
  form.StartField = NumberField;
}

void EntryHooks::ShowChangedByAnother() {
  ShowStandardMessage(display, StandardMessage::ChangedByAnother, display.ColorsOf(Ink::StatusLine),
                      display.ColorsOf(Ink::Normal));
}

}  // namespace mo
