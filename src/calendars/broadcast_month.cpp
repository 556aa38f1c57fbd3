/*
 * Places a week by its Sunday: one on the 8th gives (8 + 6) / 7, week 2.
 */
#include "calendars/broadcast_month.h"

namespace mo {

BroadcastWeek BroadcastWeekOfDate(std::string_view date) {
  return BroadcastWeekOfMonday(MondayOf(date));
}

BroadcastWeek BroadcastWeekOfMonday(int dayNumber) {
  const Date sunday = DateOfDayNumber(dayNumber + 6);
  return {sunday.month, (sunday.day + 6) / 7};
}

}  // namespace mo
