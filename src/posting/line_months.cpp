/*
 * Splits the flagged weeks of a buy line into broadcast months, adding each week's cost and spots
 * to the last month in the table.
 */
#include "posting/line_months.h"

#include "base/number_text.h"
#include "calendars/broadcast_month.h"

namespace mo {

LineMonthTable SpotLineToMonths(const BuyLineRecord& line) {
  const DecimalString weekCost = Product(line.SpotsPerWeek, line.SpotRate);
  const int64_t weekSpots = WholeNumber(line.SpotsPerWeek);
  const size_t weekCount = WeeksOf(line.WeekCount);
  LineMonthTable months;
  for (size_t w = 0; w < weekCount; ++w) {
    if (!line.WeekFlags[w].IsSet()) continue;
    const BroadcastWeek week = BroadcastWeekOfDate(line.WeekDates[w]);
    const std::string key = week.month.Compact();
    // Only the last month is compared, so the week dates must ascend; otherwise a month could
    // appear twice.
    if (months.empty() || months.back().MonthKey != key) months.push_back({key});
    LineMonth& month = months.back();
    month.MonthAmount = Sum(month.MonthAmount, weekCost);
    month.MonthSpots += weekSpots;
    // Weeks 1 to 5 go to places 0 to 4; at() throws for any other.
    month.MonthWeekDates.at(week.number - 1) = DateField::FromCompact(line.WeekDates[w]);
  }
  return months;
}

}  // namespace mo
