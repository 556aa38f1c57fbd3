#pragma once

#include <string>
#include <string_view>

#include "base/broadcast_records.h"

// What follows from the values of one buy line.

namespace mo {

/// Sets the line's `WeekCount` and `WeekDates` from its dates, and makes the blank flags of these
/// weeks "Y". What lies beyond them stays as it is. Gives the number of weeks.
size_t FillWeeks(BuyLineRecord& line);

/// How many of the line's own weeks it runs in.
int64_t RunningWeeks(const BuyLineRecord& line);

/// Blank, "R", or a number of one or two digits.
bool IsSpotsPerDay(std::string_view day);

struct DaySum {
  int64_t spots = 0;
  bool rotates = false;  // a day holds "R"
};

DaySum SumSpotsPerDay(const BuyLineRecord& line);

/// The time at which a time period begins, as HHMM: "6-10 PM" gives 1800. A period that names no
/// time gives its first four characters.
std::string StartTimeFromPeriod(const Text<20>& timePeriod);

}  // namespace mo
