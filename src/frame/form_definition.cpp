/*
 * Builds a form from page texts and fields. Each field goes to the page added last, so a page must
 * come before its fields, and date parts become separate two-character fields with their own
 * ranges.
 */
#include "frame/form_definition.h"

#include <sstream>

#include "runtime/code_page.h"

namespace mo {

void FormDefinition::AddPage(std::string_view text) {
  if (text.starts_with('\n')) text.remove_prefix(1);
  std::vector<std::string>& page = pages.emplace_back();
  std::istringstream lines{std::string(text)};
  // The conversion's `value()` throws when a line could not be converted, so a bad page text stops
  // the form from loading.
  for (std::string line; std::getline(lines, line);) page.push_back(FromUtf8(line).value());
}

FieldOptions FormDefinition::AddFlag(Flag& flag, Position place) {
  return AddText(flag, place).Capitals().OneOf("YN");
}

void FormDefinition::AddDate(DateField& date, Position place, const DateOptions& options) {
  // Each part takes two characters and a dash: from column 10, month, day and year stand at 10, 13
  // and 16.
  const auto [row, column] = place;
  AddDatePart(date.Month, FieldType::Month, place, options.required).Between("01", "12");
  AddDatePart(date.Day, FieldType::Day, {row, column + 3}, options.required)
      .Between(options.firstDay, "31");
  AddDatePart(date.Year, FieldType::Year, {row, column + 6}, options.required)
      .Between(options.firstYear, "99");
}

void FormDefinition::AddMonthAndYear(Text<2>& month, Text<2>& year, Position place, bool required) {
  AddDatePart(month, FieldType::Month, place, required).Between("01", "12");
  AddDatePart(year, FieldType::Year, {place.row, place.column + 3}, required).Between("00", "99");
}

FieldOptions FormDefinition::Add(std::span<char> characters, FieldType type, Position place) {
  fields.push_back({characters, type, static_cast<int>(pages.size()) - 1, place});
  // Refers into the vector, so the options must be set before the next field is added, which may
  // move the elements.
  return FieldOptions(fields.back());
}

FieldOptions FormDefinition::AddDatePart(Text<2>& part, FieldType type, Position place,
                                         bool required) {
  return Add(part.Characters(), type, place).Required(required).ZerosInFront();
}

}  // namespace mo
