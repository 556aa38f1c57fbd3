#include "calendars/broadcast_month.h"

namespace mo {

BroadcastWeek BroadcastWeekOfDate(std::string_view date) {
  const CompactDate sunday = AddDays(date, (7 - DayOfWeek(date)) % 7);
  const int day = (sunday[4] - '0') * 10 + (sunday[5] - '0');
  return {YearMonth::Of(sunday), (day + 6) / 7};
}

}  // namespace mo
