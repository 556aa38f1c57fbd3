#pragma once

#include <string_view>

#include "arithmetic/dates.h"

// Broadcast weeks run from Monday to Sunday, and a week belongs to the month of its Sunday.
// So a broadcast month has four or five whole weeks and ends on its calendar month's last Sunday.

namespace mo {

struct BroadcastWeek {
  YearMonth month;
  int number = 0;  // 1 to 5
};

BroadcastWeek BroadcastWeekOfDate(std::string_view date);
BroadcastWeek BroadcastWeekOfMonday(int dayNumber);

inline YearMonth PreviousMonth(YearMonth month) {
  return NormalizeMonth({month.year, month.month - 1});
}

}  // namespace mo
