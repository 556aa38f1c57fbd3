/*
 * Turns the month texts of the options into a run of up to twelve months and converts between a
 * month and its index in that run.
 */
#include "calendars/report_months.h"

#include <algorithm>

#include "base/number_text.h"

namespace mo {

ReportMonths::ReportMonths(std::string_view count, std::string_view firstMonth,
                           std::string_view firstYear)
    : count_(static_cast<size_t>(std::clamp<int64_t>(WholeNumber(count), 0, Limit))),
      first_(NormalizeMonth(YearMonth::Of(Concat(firstYear, firstMonth)))) {}

YearMonth ReportMonths::operator[](size_t index) const {
  return NormalizeMonth({first_.year, first_.month + static_cast<int>(index)});
}

std::optional<size_t> ReportMonths::IndexOf(YearMonth month) const {
  // Counting from November 99, January 00 gives 1 year and index 12 + 1 - 11 = 2; October 99 gives
  // -1 and is not covered.
  const int years = (month.year - first_.year + 100) % 100;  // 00 follows 99
  const int index = years * 12 + month.month - first_.month;
  if (index < 0 || index >= static_cast<int>(count_)) return std::nullopt;
  return index;
}

ReportMonths MonthsOf(const CalendarOptions& options) {
  return {options.MonthCount, options.FirstMonth, options.FirstYear};
}

std::optional<ReportMonths> MonthsOf(const ScheduleOptions& options) {
  // A blank count means all months, whereas a count of 0 gives a ReportMonths that covers none.
  if (IsBlank(options.ScheduleMonthCount)) return std::nullopt;
  return ReportMonths(options.ScheduleMonthCount, options.ScheduleFirstMonth,
                      options.ScheduleFirstYear);
}

}  // namespace mo
