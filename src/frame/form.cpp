/*
 * Holds the loaded form's values and draws its pages; values are written straight into the
 * characters that the field descriptors point to.
 */
#include "frame/form.h"

#include "runtime/field_order.h"

namespace mo {

void Form::LoadForm(FormDefinition definition) {
  definition_ = std::move(definition);
  // Must follow the assignment above, because it counts the new definition's fields.
  UseAllFields();
  previousValues_.assign(definition_.fields.size(), "");
  if (context_.parameters.FormsDayFirst()) ArrangeDateFields(definition_.fields);
}

void Form::SetValue(int number, std::string_view text) {
  PutLeftAligned(definition_.fields.at(number - 1).Characters, text);
}

void Form::SetInitialValues() {
  // Fields beyond a narrowed `FieldCount` keep their values.
  for (int number = 1; number <= FieldCount; ++number) SetValue(number, Field(number).InitialValue);
}

void Form::ShowFormPage() {
  context_.display.ShowScreenHeader();
  int row = 3;
  for (const std::string& line : definition_.pages.at(FormPage)) {
    context_.display.Write({row++, 1}, line);
  }
}

void Form::ShowFieldValue(int number) {
  if (IsOnScreen(number)) context_.display.Write(Field(number).Place, Value(number), Ink::Field);
}

}  // namespace mo
