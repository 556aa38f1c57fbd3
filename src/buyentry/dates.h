#pragma once

#include <string_view>
#include <vector>

#include "base/record.h"

// Calendar arithmetic on dates with two-digit years. 00 to 68 are 2000 to 2068, 69 to 99 are 1969
// to 1999, and 00 follows 99. A month or day out of range is carried, so no text is an error.

namespace mo {

struct YearMonth {
  int year = 0;
  int month = 0;

  /// From the first four characters of a `CompactDate`, or from YYMM.
  static YearMonth Of(std::string_view text);
  /// YYMM.
  std::string Compact() const;
  bool operator==(const YearMonth&) const = default;
};

/// The same month with its number carried into 1 to 12, and its year into 0 to 99.
YearMonth NormalizeMonth(YearMonth month);

int DaysInMonth(YearMonth month);
CompactDate LastDayOfMonth(YearMonth month);

/// "Jan" to "Dec".
std::string_view MonthName(YearMonth month);

/// 0 for Sunday to 6 for Saturday.
int DayOfWeek(std::string_view date);

/// The date that many days later; earlier when `days` is negative.
CompactDate AddDays(std::string_view date, int64_t days);

/// The Mondays of a buy's weeks: from that on or before the start to the end, at most 52.
std::vector<CompactDate> BuyMondays(const DateField& start, const DateField& end);

/// How many weeks a stored `WeekCount` stands for, kept within 0 to 52.
size_t WeeksOf(const Text<2>& weekCount);

}  // namespace mo
