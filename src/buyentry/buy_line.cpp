/*
 * Derives weeks, spot sums and a start time from the values of one buy line, without touching the
 * screen or a file. FillWeeks must have set WeekCount before RunningWeeks can count.
 */
#include "buyentry/buy_line.h"

#include <algorithm>

#include "arithmetic/dates.h"
#include "base/number_text.h"

namespace mo {

size_t FillWeeks(BuyLineRecord& line) {
  const std::vector<CompactDate> mondays = BuyMondays(line.StartDate, line.EndDate);
  for (size_t week = 0; week < mondays.size(); ++week) {
    line.WeekDates[week] = mondays[week];
    // Only blanks are filled, so a week switched off with "N" stays off.
    if (IsBlank(line.WeekFlags[week].letter)) line.WeekFlags[week].Set(true);
  }
  line.WeekCount = mondays.empty() ? "" : std::to_string(mondays.size());
  return mondays.size();
}

int64_t RunningWeeks(const BuyLineRecord& line) {
  // Flags beyond WeekCount may be left over from a longer buy and must not count.
  return std::ranges::count_if(std::span(line.WeekFlags).first(WeeksOf(line.WeekCount)),
                               &Flag::IsSet);
}

bool IsSpotsPerDay(std::string_view day) {
  return IsBlank(day) || Trim(day) == "R" || IsDigits(Trim(day));
}

DaySum SumSpotsPerDay(const BuyLineRecord& line) {
  DaySum sum;
  for (const std::string_view day : line.SpotsPerDay) {
    if (day.find('R') != std::string_view::npos) {
      sum.rotates = true;
    } else {
      sum.spots += WholeNumber(day);
    }
  }
  return sum;
}

std::string StartTimeFromPeriod(const Text<20>& timePeriod) {
  const std::string period = Upcased(timePeriod);
  const size_t last = period.size() - 1;
  const auto endOfDigits = [&](size_t from) {
    return std::min(period.find_first_not_of("0123456789", from), last);
  };
  const auto beginsWith = [&](auto... words) { return (period.starts_with(words) || ...); };
  if (beginsWith("MIDN", "MID-N")) return "0000";
  if (beginsWith("NOON", "MIDD", "MID-D")) return "1200";

  const size_t hourEnd = endOfDigits(0);
  int64_t hour = WholeNumber(period.substr(0, hourEnd));
  // Without a usable hour the text itself serves: "SPORTS" gives "SPOR".
  if (hourEnd == 0 || hourEnd == last || hour > 24) return period.substr(0, 4);
  // The first "A" or "P" decides, so "11:30 PM-1 AM" gives 2330.
  const bool afternoon = period.find('P') < period.find('A');
  // Twelve becomes 0 before the afternoon is added: "12 AM" gives 0000 and "12 PM" gives 1200.
  if (hour == 12) hour = 0;
  if (afternoon) hour += 12;

  int64_t minutes = 0;
  if (const size_t end = endOfDigits(hourEnd + 1); period[hourEnd] == ':' && end < last) {
    minutes = WholeNumber(period.substr(hourEnd + 1, end - hourEnd - 1));
  }
  return ZeroFilled(hour * 100 + (minutes > 59 ? 0 : minutes), 4);
}

}  // namespace mo
