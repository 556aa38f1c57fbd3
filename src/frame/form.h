#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/context.h"
#include "frame/form_definition.h"

namespace mo {

enum class FrameMode { Leaving = 0, Adding = 1, Changing = 2, Searching = 4 };

/// The loaded form: the state that the frame and a program's hooks share. Fields count from 1.
class Form {
 public:
  explicit Form(Context& context) : context_(context) {}

  void LoadForm(FormDefinition definition);

  FrameMode Mode = FrameMode::Leaving;
  int CurrentField = 0;  // a hook may move it: the frame goes on from there
  int FieldCount = 0;    // the fields in use; a hook may narrow it for a search
  int FormPage = 0;
  int StartField = 0;  // when set, the next edit pass starts there

  int LastFormPage() const { return static_cast<int>(definition_.pages.size()) - 1; }
  Fields FieldsInUse() const { return Fields(definition_.fields).first(FieldCount); }
  void UseAllFields() { FieldCount = static_cast<int>(definition_.fields.size()); }

  const FieldDescriptor& Field(int number) const { return definition_.fields.at(number - 1); }
  std::string_view Value(int number) const { return Field(number).Value(); }
  void SetValue(int number, std::string_view text);
  void SetInitialValues();
  void SetLocked(int number, bool locked) { definition_.fields.at(number - 1).Locked = locked; }
  bool IsOnScreen(int number) const { return Field(number).Page == FormPage; }

  /// What F10 copies: the field's value at the end of the last complete edit pass.
  std::string& PreviousValue(int number) { return previousValues_.at(number - 1); }

  /// Clears the screen and draws the text of `FormPage`, without values.
  void ShowFormPage();
  /// Does nothing for a field of another page.
  void ShowFieldValue(int number);

 private:
  Context& context_;
  FormDefinition definition_{""};
  std::vector<std::string> previousValues_;
};

}  // namespace mo
