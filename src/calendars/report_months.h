#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

#include "calendars/broadcast_month.h"
#include "calendars/report_options.h"

namespace mo {

/// The months that a report covers: none to twelve in a row.
class ReportMonths {
 public:
  static constexpr size_t Limit = 12;

  /// From the texts of the report options. A count above the limit is cut to it.
  ReportMonths(std::string_view count, std::string_view firstMonth, std::string_view firstYear);

  size_t size() const { return count_; }
  YearMonth operator[](size_t index) const;
  /// Nothing when the report does not cover the month.
  std::optional<size_t> IndexOf(YearMonth month) const;

 private:
  size_t count_;
  YearMonth first_;
};

ReportMonths MonthsOf(const CalendarOptions& options);
/// Nothing when the schedule is to cover all months.
std::optional<ReportMonths> MonthsOf(const ScheduleOptions& options);

/// A week in which a buy runs, and whose broadcast month the report covers.
struct CountedWeek {
  size_t ofBuy = 0;  // index of the buy's `WeekFlags` and `WeekDates`
  size_t month = 0;  // index of the `ReportMonths`
  int number = 0;    // 1 to 5, within that month
};

/// Calls `count` with each `CountedWeek` of a buy line or its work record, in order. A `count`
/// that gives a bool ends the scan when it gives false.
template <class Buy, class Count>
void ScanCalendarWeeks(const Buy& buy, const ReportMonths& months, Count count) {
  const BuyWeeks weeks(buy.StartDate, buy.EndDate);
  for (size_t week = 0; week < weeks.count; ++week) {
    if (!buy.WeekFlags[week].IsSet()) continue;
    const BroadcastWeek placed = BroadcastWeekOfMonday(weeks.Monday(week));
    const auto month = months.IndexOf(placed.month);
    if (!month) continue;
    const CountedWeek counted{week, *month, placed.number};
    if constexpr (std::is_same_v<std::invoke_result_t<Count, const CountedWeek&>, bool>) {
      if (!count(counted)) return;
    } else {
      count(counted);
    }
  }
}

}  // namespace mo
