#include "arithmetic/dates.h"

#include <algorithm>
#include <array>

#include "base/broadcast_records.h"
#include "base/number_text.h"

namespace mo {
namespace {

// Every fourth two-digit year is a leap year, so days are counted from 1 January 00 in a cycle.
constexpr int DaysPerFourYears = 4 * 365 + 1;
constexpr int DaysPerCentury = 25 * DaysPerFourYears;
constexpr int FirstYearOfLastCentury = 69;
constexpr std::array<int, 13> DaysBeforeMonth{0,   31,  59,  90,  120, 151, 181,
                                              212, 243, 273, 304, 334, 365};

int Modulo(int64_t number, int divisor) {
  return static_cast<int>((number % divisor + divisor) % divisor);
}

int PartOf(std::string_view date, size_t at) {
  const std::string_view part = date.substr(std::min(at, date.size()), 2);
  if (part.size() == 2 && IsDigit(part[0]) && IsDigit(part[1])) {
    return (part[0] - '0') * 10 + (part[1] - '0');
  }
  return static_cast<int>(WholeNumber(part));
}

/// `month` may be 13, for the length of the year.
int DaysBefore(int year, int month) {
  return year * 365 + (year + 3) / 4 + DaysBeforeMonth[month - 1] + (year % 4 == 0 && month > 2);
}

int DayNumber(std::string_view date) {
  const auto [year, month] = NormalizeMonth(YearMonth::Of(date));
  return Modulo(DaysBefore(year, month) + PartOf(date, 4) - 1, DaysPerCentury);
}

CompactDate CompactDateOf(int dayNumber) {
  const auto [month, day] = DateOfDayNumber(dayNumber);
  return ZeroFilled((month.year * 100 + month.month) * 100 + day, 6);
}

/// Whether the text is the YYMMDD of a day that the calendar has.
bool IsCalendarDay(std::string_view date) {
  if (date.size() != 6 || !IsDigits(date)) return false;
  const YearMonth month = YearMonth::Of(date);
  const int day = PartOf(date, 4);
  return month.month >= 1 && month.month <= 12 && day >= 1 && day <= DaysInMonth(month);
}

}  // namespace

YearMonth YearMonth::Of(std::string_view text) {
  return {PartOf(text, 0), PartOf(text, 2)};
}

std::string YearMonth::Compact() const {
  return ZeroFilled(year * 100 + month, 4);
}

YearMonth NormalizeMonth(YearMonth month) {
  const int count = Modulo(month.year * 12 + month.month - 1, 100 * 12);
  return {count / 12, count % 12 + 1};
}

int DaysInMonth(YearMonth month) {
  month = NormalizeMonth(month);
  return DaysBefore(month.year, month.month + 1) - DaysBefore(month.year, month.month);
}

CompactDate LastDayOfMonth(YearMonth month) {
  return NormalizeMonth(month).Compact() + ZeroFilled(DaysInMonth(month), 2);
}

std::string_view MonthName(YearMonth month) {
  constexpr std::string_view Names = "JanFebMarAprMayJunJulAugSepOctNovDec";
  return Names.substr(3 * static_cast<size_t>(NormalizeMonth(month).month - 1), 3);
}

int DayOfWeek(std::string_view date) {
  constexpr int Saturday = 6;  // 1 January 2000
  const int day = DayNumber(date);
  const bool lastCentury = day >= DaysBefore(FirstYearOfLastCentury, 1);
  return Modulo(Saturday + day - (lastCentury ? DaysPerCentury : 0), 7);
}

CompactDate AddDays(std::string_view date, int64_t days) {
  return CompactDateOf(DayNumber(date) + Modulo(days, DaysPerCentury));
}

Date DateOfDayNumber(int dayNumber) {
  const int day = Modulo(dayNumber, DaysPerCentury);
  const int year = day * 4 / DaysPerFourYears;
  int month = (day - DaysBefore(year, 1)) / 31 + 1;
  if (DaysBefore(year, month + 1) <= day) ++month;
  return {{year, month}, day - DaysBefore(year, month) + 1};
}

int MondayOf(std::string_view date) {
  return Modulo(DayNumber(date) - (DayOfWeek(date) + 6) % 7, DaysPerCentury);
}

BuyWeeks::BuyWeeks(const DateField& start, const DateField& end)
    : firstMonday(MondayOf(start.Compact())) {
  const CompactDate last = end.Compact();
  // The Mondays are days of the century, whose dates compare as their day numbers do; so an end
  // date that is a day of the calendar gives the count at once.
  // A week past the 52nd is counted only to tell that the end date lies beyond them.
  constexpr size_t Counted = WeeksPerBuy + 1;
  if (IsCalendarDay(last)) {
    const int days = DayNumber(last) - firstMonday;
    count = days < 0 ? 0 : std::min<size_t>(Counted, static_cast<size_t>(days / 7) + 1);
  } else {
    // Any other end date compares as text. Counting days keeps the weeks from running on where
    // the year turns from 99 to 00.
    const auto hasBegun = [&](size_t week) {
      return Monday(week) < DaysPerCentury && CompactDateOf(Monday(week)) <= last;
    };
    // The first week that has not begun by the end date, found by halving.
    for (size_t limit = Counted; count < limit;) {
      const size_t middle = (count + limit) / 2;
      if (hasBegun(middle)) {
        count = middle + 1;
      } else {
        limit = middle;
      }
    }
  }
  endsLater = count > WeeksPerBuy;
  count = std::min<size_t>(count, WeeksPerBuy);
}

CompactDate BuyWeeks::LastDay() const {
  return CompactDateOf(Monday(WeeksPerBuy - 1) + 6);
}

std::vector<CompactDate> BuyMondays(const DateField& start, const DateField& end) {
  const BuyWeeks weeks(start, end);
  std::vector<CompactDate> mondays;
  for (size_t week = 0; week < weeks.count; ++week) {
    mondays.push_back(CompactDateOf(weeks.Monday(week)));
  }
  return mondays;
}

size_t WeeksOf(const Text<2>& weekCount) {
  return static_cast<size_t>(std::clamp<int64_t>(WholeNumber(weekCount), 0, WeeksPerBuy));
}

}  // namespace mo
