/*
 * Decides which field an edit pass visits next. The order is rebuilt from the field types on each
 * call, with each adjacent month and day swapped for day-first dates, and no state is kept between
 * calls. `ArrangeDateFields` makes the matching change on the screen.
 */
#include "runtime/field_order.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace mo {
namespace {

bool IsMonthBeforeDay(Fields fields, size_t index) {
  return index + 1 < fields.size() && fields[index].Type == FieldType::Month &&
         fields[index + 1].Type == FieldType::Day;
}

/// The field numbers in the order of editing, and the number behind the last.
std::vector<int> EditOrder(Fields fields, bool dayFirst) {
  // Day-first fields of month, day and year give 2, 1, 3, 4. The extra last number is never
  // swapped, as a pair must lie within the fields.
  std::vector<int> order(fields.size() + 1);
  std::iota(order.begin(), order.end(), 1);
  for (size_t i = 0; dayFirst && i < fields.size(); ++i) {
    if (IsMonthBeforeDay(fields, i)) std::swap(order[i], order[i + 1]);
  }
  return order;
}

bool OnSameRow(const FieldDescriptor& a, const FieldDescriptor& b) {
  return a.Page == b.Page && a.Place.row == b.Place.row;
}

/// Of the fields before the current one, nearest first, the one that stands most nearly above it.
int FieldAbove(Fields fields, std::span<const int> earlier, int current) {
  const FieldDescriptor& from = fields[current - 1];
  int above = current;
  for (const int number : earlier) {
    const FieldDescriptor& field = fields[number - 1];
    if (above == current && OnSameRow(field, from)) continue;
    if (above != current && !OnSameRow(field, fields[above - 1])) break;
    above = number;
    if (field.Place.column <= from.Place.column) break;
  }
  return above;
}

}  // namespace

void ArrangeDateFields(std::span<FieldDescriptor> fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    // Only the places change. The types stay put, so a second call would undo the first.
    if (IsMonthBeforeDay(fields, i)) std::swap(fields[i].Place, fields[i + 1].Place);
  }
}

int FirstField(Fields fields, bool dayFirst) {
  return EditOrder(fields, dayFirst).front();
}

int NextField(Fields fields, bool dayFirst, int current, EditorKey key) {
  const std::vector<int> order = EditOrder(fields, dayFirst);
  const auto here = std::ranges::find(order, current);
  // Every key that does not lead backward, `PageDown` included, moves one field on. `current` must
  // be a real field number here, since nothing follows the count plus 1.
  if (!LeadsBackward(key)) return *std::next(here);

  // The reversed iterator starts at the element just before `here`, so the nearest field comes
  // first.
  std::vector<int> earlier(std::make_reverse_iterator(here), order.rend());
  std::erase_if(earlier, [&](int number) {
    const FieldDescriptor& field = fields[number - 1];
    return field.Locked || (key == EditorKey::PageUp && field.Page >= fields[current - 1].Page);
  });
  if (key == EditorKey::PreviousRow) return FieldAbove(fields, earlier, current);
  return earlier.empty() ? current : earlier.front();
}

}  // namespace mo
