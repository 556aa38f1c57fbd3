#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/insertion_records.h"

namespace mo {

/// Reads a size however it is worded: the first number is the columns, the second the depth, and
/// the first L, I or " behind it the unit. Nothing when one is missing or out of range.
std::optional<SpaceParts> ParseSpaceSize(std::string_view text);

/// The code, or the size in at most 12 characters: "2 X 5.5 IN", "10X12.25IN".
std::string FormatSpaceText(const SpaceParts& space);

}  // namespace mo
