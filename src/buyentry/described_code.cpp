/*
 * Keeps a description in step with the code before it. LookUp remembers the key and whether its
 * record exists, Check notes edits, and Save relies on both.
 */
#include "buyentry/described_code.h"

namespace mo {

void DescribedCode::Clear() {
  description = "";
  form_.SetLocked(DescriptionField(), false);
  lookedUpKey_.clear();
  changed_ = false;
}

void DescribedCode::LookUp(std::string_view client) {
  // Also drops an unsaved description, which belonged to the former key.
  Clear();
  lookedUpKey_ = KeyFor(client);
  if (lookedUpKey_.empty()) return;
  *file = FromImage<ClientCodeRecord>(lookedUpKey_);
  onFile_ = file.ReadKey();
  description = file->Description;
}

void DescribedCode::Check(const FieldEdit& edit, std::string_view client) {
  // Gathered over several visits, so that a later pass without a change does not lose the edit.
  if (edit.field == DescriptionField()) changed_ = changed_ || edit.changed;
  if (edit.field != codeField_) return;
  // The client is part of the key, so the same code is looked up anew for another client.
  if (KeyFor(client) != lookedUpKey_) LookUp(client);
  form_.SetLocked(DescriptionField(), lookedUpKey_.empty());
  form_.ShowFieldValue(DescriptionField());
}

void DescribedCode::Save() {
  if (!changed_ || lookedUpKey_.empty()) return;
  file->Description = description;
  // Once added, the record is on file, so a second save rewrites it.
  file.FileCall(onFile_ ? FileOp::OpRewrite : FileOp::OpAdd);
  onFile_ = true;
  changed_ = false;
}

std::string DescribedCode::KeyFor(std::string_view client) const {
  const std::string_view code = form_.Value(codeField_);
  return IsBlank(code) ? "" : Concat(client, code);
}

}  // namespace mo
