#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"
#include "runtime/field.h"

namespace mo {

/// Sets the properties of a field that has just been added to a form.
class FieldOptions {
 public:
  explicit FieldOptions(FieldDescriptor& field) : field_(field) {}

  FieldOptions& Required(bool required = true) { return Set(field_.Required, required); }
  FieldOptions& Capitals() { return Set(field_.EditorFlag, true); }
  FieldOptions& ZerosInFront() { return Set(field_.CheckFlagA, true); }
  FieldOptions& Decimals(int count) { return Set(field_.Decimals, count); }
  FieldOptions& Initially(std::string_view value) { return Set(field_.InitialValue, value); }
  FieldOptions& OneOf(std::string_view values) { return Set(field_.AllowedValues, values); }
  FieldOptions& Between(std::string_view minimum, std::string_view maximum) {
    return Set(field_.MinimumValue, minimum).Set(field_.MaximumValue, maximum);
  }

 private:
  template <class T>
  FieldOptions& Set(T& property, T value) {
    property = value;
    return *this;
  }

  FieldDescriptor& field_;
};

/// What differs from one date of a form to another.
struct DateOptions {
  bool required = false;
  std::string_view firstDay = "01";
  std::string_view firstYear = "00";
};

/// A form: its pages of text, and its fields, each laid over the characters that hold its value.
/// So reading a record fills the form, and what is typed is what a write stores.
/// Fields are numbered from 1 in the order in which they are added, to the page added last.
struct FormDefinition {
  explicit FormDefinition(std::string_view formTitle) : title(formTitle) {}

  /// The text of a page from row 3 down, in UTF-8. A line end that it begins with is dropped.
  void AddPage(std::string_view text);

  template <FixedText Value>
  FieldOptions AddText(Value& value, Position place) {
    return Add(CharactersOf(value), FieldType::Text, place);
  }
  template <FixedText Value>
  FieldOptions AddNumber(Value& value, Position place) {
    return Add(CharactersOf(value), FieldType::Number, place);
  }
  /// One field for each text, one below the other.
  template <size_t Width, size_t Count>
  void AddTextLines(std::array<Text<Width>, Count>& texts, Position first) {
    for (auto& text : texts) AddText(text, {first.row++, first.column});
  }
  /// "Y" or "N".
  FieldOptions AddFlag(Flag& flag, Position place);
  /// Three fields, written __-__-__.
  void AddDate(DateField& date, Position place, const DateOptions& options = {});
  /// Two fields, written __-__.
  void AddMonthAndYear(Text<2>& month, Text<2>& year, Position place, bool required);

  std::string title;
  std::vector<std::vector<std::string>> pages;
  std::vector<FieldDescriptor> fields;

 private:
  FieldOptions Add(std::span<char> characters, FieldType type, Position place);
  FieldOptions AddDatePart(Text<2>& part, FieldType type, Position place, bool required);
};

}  // namespace mo
