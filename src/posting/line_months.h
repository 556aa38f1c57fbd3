#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "arithmetic/decimal.h"
#include "base/broadcast_records.h"

namespace mo {

/// What one buy line runs in one broadcast month.
struct LineMonth {
  std::string MonthKey;       // YYMM
  DecimalString MonthAmount;  // gross
  int64_t MonthSpots = 0;
  std::array<std::optional<DateField>, 5> MonthWeekDates;  // the Mondays, by week of the month
};

using LineMonthTable = std::vector<LineMonth>;

/// The months in which the line runs, in ascending order.
LineMonthTable SpotLineToMonths(const BuyLineRecord& line);

}  // namespace mo
