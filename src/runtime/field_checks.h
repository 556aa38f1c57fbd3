#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/field.h"

// The checks give the text as it is to be stored, as long as the field, or nothing to refuse it.

namespace mo {

/// A text stays as it was typed. Anything else is a number without a sign, which gets its decimals
/// and is right-aligned; one with more decimals than the field has is refused, never rounded.
std::optional<std::string> CheckTextOrNumber(const FieldDescriptor& field, std::string_view text);

/// A month or a day is checked for its range alone, so that 01-31 can be changed to 02-15. At the
/// year the whole date must be blank or real, with day 00 where the day's minimum allows it.
std::optional<std::string> CheckDatePart(Fields fields, int number, std::string_view text);

bool IsAllowedValue(const FieldDescriptor& field, std::string_view value);

/// Whether a checked value lies within the field's minimum and maximum.
bool IsInRange(const FieldDescriptor& field, std::string_view value);

}  // namespace mo
