#pragma once

#include <span>
#include <string_view>

#include "runtime/screen.h"

namespace mo {

/// A date is three fields in a row: month, day, year. The day may be left out.
enum class FieldType { Text = 1, Number, Month, Day, Year };

/// One field of a form, and the characters that hold its value.
struct FieldDescriptor {
  std::span<char> Characters;
  FieldType Type = FieldType::Text;
  int Page = 0;
  Position Place;
  bool Required = false;
  int Decimals = 0;
  bool EditorFlag = false;  // what is typed is made capitals
  bool CheckFlagA = false;  // a number, or a text of digits, gets zeros in front
  std::string_view InitialValue;
  std::string_view MinimumValue;
  std::string_view MaximumValue;   // empty: no upper bound, and for a number no bounds at all
  std::string_view AllowedValues;  // one behind the other, each as long as the field
  bool Locked = false;             // shown only: never edited, always valid

  size_t Length() const { return Characters.size(); }
  std::string_view Value() const { return {Characters.data(), Characters.size()}; }
  bool IsDatePart() const { return Type >= FieldType::Month; }
};

/// The fields of a form that are in use. Field number n is element n - 1.
using Fields = std::span<const FieldDescriptor>;

}  // namespace mo
