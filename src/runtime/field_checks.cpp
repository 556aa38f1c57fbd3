/*
 * Turns what was typed into the text a field stores, or refuses it with `nullopt`, and tests such
 * text against the field's limits. `CheckDatePart` builds on `CheckTextOrNumber` and adds range
 * and calendar tests. The list and range tests are separate calls that expect the padded text the
 * checks return. Nothing here writes to a field.
 */
#include "runtime/field_checks.h"

#include <charconv>
#include <chrono>

#include "runtime/text.h"

namespace mo {
namespace {

// Blank or unreadable text gives 0, because `from_chars` then leaves `value` alone. A blank
// minimum therefore counts as 0.
double ValueOf(std::string_view number) {
  number = Trim(number);
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

// With length 6 and two decimals, 12.5 splits into 12 and 5, the fraction is filled up to 50, and
// the result is 12.50 with one blank in front.
std::optional<std::string> CheckNumber(const FieldDescriptor& field, std::string_view typed) {
  const size_t point = std::min(typed.find('.'), typed.size());
  std::string_view whole = typed.substr(0, point);
  std::string fraction(typed.substr(std::min(point + 1, typed.size())));
  if (!IsDigits(Concat(whole, fraction))) return std::nullopt;

  const auto decimals = static_cast<size_t>(field.Decimals);
  // Only zeros may stand beyond the field's decimals: with two decimals, 1.500 goes on to become
  // 1.50, while 1.505 is refused.
  if (fraction.find_first_not_of('0', decimals) != std::string::npos) return std::nullopt;
  // A number that already fills its field in the right form is not touched: 001 stays 001.
  const size_t behindWhole = decimals > 0 ? decimals + 1 : 0;
  if (typed.size() == field.Length() && point + behindWhole == typed.size()) return Concat(typed);

  fraction.resize(decimals, '0');
  // A whole part of nothing but zeros becomes empty here, and the next line puts a single 0 back.
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  const std::string number = Concat(whole.empty() ? "0" : whole, decimals > 0 ? "." : "", fraction);
  if (number.size() > field.Length()) return std::nullopt;
  return RightAligned(number, field.Length(), field.CheckFlagA ? '0' : ' ');
}

bool IsDatePartInRange(const FieldDescriptor& part, std::string_view value) {
  const int highest = part.Type == FieldType::Month ? 12 : part.Type == FieldType::Day ? 31 : 99;
  return IsDigits(Trim(value)) && ValueOf(value) >= ValueOf(part.MinimumValue) &&
         ValueOf(value) <= highest;
}

// The year must directly follow its month, or its month and day, or the indexes run off the front.
// For year number 3 with a day, the day is element 1 and the month element 0. Without a day, `day`
// and `month` are the same field.
bool IsBlankOrRealDate(Fields fields, int yearNumber, std::string_view year) {
  const FieldDescriptor& day = fields[yearNumber - 2];
  const bool hasDay = day.Type == FieldType::Day;
  const FieldDescriptor& month = hasDay ? fields[yearNumber - 3] : day;
  if (IsBlank(year)) return IsBlank(month.Value()) && IsBlank(day.Value());
  if (!IsDatePartInRange(month, month.Value()) || !IsDatePartInRange(day, day.Value()))
    return false;
  // Years count from 2000, so month 2 of year 24 ends on day 29 and of year 23 on day 28. Only the
  // upper end is tested, which lets day 00 through.
  const auto lastDay = std::chrono::year(2000 + static_cast<int>(ValueOf(year))) /
                       static_cast<int>(ValueOf(month.Value())) / std::chrono::last;
  return !hasDay || ValueOf(day.Value()) <= static_cast<unsigned>(lastDay.day());
}

}  // namespace

std::optional<std::string> CheckTextOrNumber(const FieldDescriptor& field, std::string_view text) {
  if (IsBlank(text)) return LeftAligned("", field.Length());
  if (field.Type != FieldType::Text) return CheckNumber(field, Trim(text));
  if (field.CheckFlagA && IsDigits(Trim(text)))
    return RightAligned(Trim(text), field.Length(), '0');
  return LeftAligned(text, field.Length());
}

std::optional<std::string> CheckDatePart(Fields fields, int number, std::string_view text) {
  const FieldDescriptor& part = fields[number - 1];
  auto value = CheckTextOrNumber(part, text);
  if (!value || (!IsBlank(*value) && !IsDatePartInRange(part, *value))) return std::nullopt;
  // Month and day are read from the fields and only the year from the new text, so the first two
  // must be stored before the year is checked.
  if (part.Type == FieldType::Year && !IsBlankOrRealDate(fields, number, *value))
    return std::nullopt;
  return value;
}

bool IsAllowedValue(const FieldDescriptor& field, std::string_view value) {
  for (size_t at = 0; at < field.AllowedValues.size(); at += field.Length()) {
    if (field.AllowedValues.substr(at, field.Length()) == value) return true;
  }
  return field.AllowedValues.empty();
}

bool IsInRange(const FieldDescriptor& field, std::string_view value) {
  if (field.Type == FieldType::Text) {
    // The maximum is compared without the trailing blanks, since a padded "AB  " would otherwise
    // sort above a maximum of "AB".
    return value >= field.MinimumValue &&
           (field.MaximumValue.empty() || TrimRight(value) <= field.MaximumValue);
  }
  return field.MaximumValue.empty() || (ValueOf(value) >= ValueOf(field.MinimumValue) &&
                                        ValueOf(value) <= ValueOf(field.MaximumValue));
}

}  // namespace mo
