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

struct Date {
  YearMonth month;
  int day = 0;
};

/// Day number 0 is 1 January 00. Walking over many weeks is cheaper in numbers than in texts.
Date DateOfDayNumber(int dayNumber);

/// The day number of the Monday on or before the date.
int MondayOf(std::string_view date);

/// The weeks of a buy: from that of its start to that of its end, at most 52.
struct BuyWeeks {
  BuyWeeks(const DateField& start, const DateField& end);

  /// The day number on which a week begins; the first week is week 0.
  int Monday(size_t week) const { return firstMonday + 7 * static_cast<int>(week); }
  /// The Sunday that ends the 52nd week: the latest end date that the weeks hold.
  CompactDate LastDay() const;

  int firstMonday = 0;
  size_t count = 0;
  bool endsLater = false;  // the end date lies after `LastDay`, in no week
};

/// The Mondays of the `BuyWeeks`.
std::vector<CompactDate> BuyMondays(const DateField& start, const DateField& end);

/// How many weeks a stored `WeekCount` stands for, kept within 0 to 52.
size_t WeeksOf(const Text<2>& weekCount);

}  // namespace mo
