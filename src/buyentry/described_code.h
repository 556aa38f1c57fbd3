#pragma once

#include <string>
#include <string_view>

#include "base/campaign_records.h"
#include "base/data_file.h"
#include "frame/program_hooks.h"

namespace mo {

/// The campaign or the product of an order: a code field, and behind it a description field that
/// lies in no record of the order. A description typed for it is written to its own file.
class DescribedCode {
 public:
  DescribedCode(Context& context, Form& form, std::string_view fileName, int codeField)
      : file(context, fileName), form_(form), codeField_(codeField) {}

  File<ClientCodeRecord> file;
  Text<32> description;

  int CodeField() const { return codeField_; }

  /// Blanks and frees the description, and forgets what was looked up.
  void Clear();
  /// Fills the description from the file; it is blank for a code that is new to the client.
  void LookUp(std::string_view client);
  /// The rule of both fields; does nothing for any other.
  void Check(const FieldEdit& edit, std::string_view client);
  /// Writes a description that was changed, under the key by which it was looked up.
  /// A record that another station has written meanwhile stays as that station wrote it.
  void Save();

 private:
  int DescriptionField() const { return codeField_ + 1; }
  std::string KeyFor(std::string_view client) const;

  Form& form_;
  int codeField_;
  std::string lookedUpKey_;  // empty while there is no code
  bool onFile_ = false;
  bool changed_ = false;
};

}  // namespace mo
