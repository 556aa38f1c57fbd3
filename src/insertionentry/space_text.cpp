/*
 * Turns a worded size into columns, depth and unit, and turns such parts back into short text. The
 * parser takes numbers off the front of its text one after the other, so the order of its steps
 * decides which number means what.
 */
#include "insertionentry/space_text.h"

#include "base/number_text.h"

namespace mo {
namespace {

constexpr int MostColumns = 99;
constexpr int GreatestDepth = 999;
constexpr size_t MostDigitsWithBlanks = 6;

/// Takes the next number, and all that stands before it, off the text. Empty when there is none.
std::string_view ScanSpaceNumber(std::string_view& text) {
  const auto orEnd = [&](size_t position) { return std::min(position, text.size()); };
  constexpr std::string_view Digits = "0123456789";
  text.remove_prefix(orEnd(text.find_first_of(".0123456789")));
  size_t length = orEnd(text.find_first_not_of(Digits));
  // A number may begin with its point: in ".5" no digits come first, and those behind the point
  // are added here.
  if (text.substr(length).starts_with('.')) {
    length = orEnd(text.find_first_not_of(Digits, length + 1));
  }
  const std::string_view number = text.substr(0, length);
  text.remove_prefix(length);
  return number;
}

bool IsDepth(std::string_view text, bool inLines) {
  const double depth = NumberValue(text);
  // A depth of 5.5 will do for inches but not for lines, which must be whole.
  const bool whole = depth == static_cast<double>(WholeNumber(text));
  return decltype(SpaceParts::Depth)::Fits(text) && depth > 0 && depth <= GreatestDepth &&
         (whole || !inLines);
}

}  // namespace

std::optional<SpaceParts> ParseSpaceSize(std::string_view text) {
  const int64_t columns = WholeNumber(ScanSpaceNumber(text));
  const std::string_view depth = ScanSpaceNumber(text);
  const size_t unit = text.find_first_of("LI\"");
  if (columns < 1 || columns > MostColumns || unit == std::string_view::npos) return std::nullopt;
  const bool inLines = text[unit] == 'L';
  if (!IsDepth(depth, inLines)) return std::nullopt;

  SpaceParts space;
  space.Columns.SetRightAligned(std::to_string(columns));
  space.Depth.SetRightAligned(depth);
  space.Unit = inLines ? "L" : "I";
  return space;
}

std::string FormatSpaceText(const SpaceParts& space) {
  if (!IsBlank(space.SpaceCode)) return std::string(space.SpaceCode);
  const std::string_view columns = TrimLeft(space.Columns);
  std::string_view depth = TrimLeft(space.Depth);
  if (depth.find('.') != std::string_view::npos) {
    // 12.50 becomes 12.5 and 6.00 becomes 6, while 10 has no point and keeps its zero.
    depth = depth.substr(0, depth.find_last_not_of('0') + 1);
    if (depth.ends_with('.')) depth.remove_suffix(1);
  }
  // Six characters of numbers, the X, the unit and three blanks make exactly 12; 10 and 12.25 take
  // 7, so they go without blanks.
  const std::string_view gap = columns.size() + depth.size() <= MostDigitsWithBlanks ? " " : "";
  return Concat(columns, gap, "X", gap, depth, gap, space.Unit == "L" ? "LN" : "IN");
}

}  // namespace mo
