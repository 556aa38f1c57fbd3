/*
 * Turns the filled-in fields of a search into criteria, tests values against them, and chooses the
 * file operation for each step. Criteria hold their text trimmed and in capitals, so a text match
 * has to convert only the value.
 */
#include "runtime/search.h"

#include <algorithm>
#include <utility>

#include "runtime/text.h"

namespace mo {
namespace {

/// A number without the blanks and zeros that do not change it.
std::string_view Significant(std::string_view number) {
  number = Trim(number);
  // Zeros at the end count unless a point precedes them: "007.50" becomes "7.5", but "100" stays.
  if (number.find('.') != std::string_view::npos) {
    number = number.substr(0, number.find_last_not_of('0') + 1);
    if (number.ends_with('.')) number.remove_suffix(1);
  }
  // A zero in any form becomes empty, so "0.00" equals "000".
  return number.substr(std::min(number.find_first_not_of('0'), number.size()));
}

}  // namespace

bool SearchCriterion::Matches(std::string_view value) const {
  if (number) return !IsBlank(value) && Significant(value) == Significant(text);
  return Upcased(value).find(text) != std::string::npos;
}

std::vector<SearchCriterion> BuildSearchCriteria(Fields fields) {
  std::vector<SearchCriterion> criteria;
  int number = 0;
  for (const FieldDescriptor& field : fields) {
    // Blank fields are counted too, so the number stays the field's position.
    ++number;
    if (IsBlank(field.Value())) continue;
    criteria.push_back({number, field.Type != FieldType::Text, Upcased(Trim(field.Value()))});
  }
  return criteria;
}

FileOp SearchDirection(SearchDir& direction) {
  const bool backward = direction == SearchDir::Backward || direction == SearchDir::FromLast;
  // FromLast yields OpLast once and leaves Backward, so the next call yields OpPrevious.
  const SearchDir start =
      std::exchange(direction, backward ? SearchDir::Backward : SearchDir::Forward);
  if (start == SearchDir::FromFirst) return FileOp::OpFirst;
  if (start == SearchDir::FromLast) return FileOp::OpLast;
  return backward ? FileOp::OpPrevious : FileOp::OpNext;
}

}  // namespace mo
