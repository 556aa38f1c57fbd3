/*
 * Checks how YYMMDD text becomes a broadcast month and week number, first on picked dates and then
 * day by day against std::chrono. A broadcast week runs from Monday to Sunday and counts toward
 * the month in which its Sunday falls. Years have two digits, so stepping through months has to
 * wrap from 99 to 00.
 */
#include "calendars/broadcast_month.h"

#include <gtest/gtest.h>

#include <chrono>

#include "calendars/report_months.h"

namespace mo {
namespace {

TEST(BroadcastMonth, AWeekBelongsToTheMonthOfItsSunday) {
  const struct {
    std::string_view date, month;
    int week;
  } cases[] = {{"870301", "8703", 1}, {"870329", "8703", 5}, {"870330", "8704", 1},
               {"871228", "8801", 1}, {"880228", "8802", 4}, {"880229", "8803", 1},
               {"991227", "0001", 1}, {"000101", "0001", 1}, {"261227", "2612", 4},
               {"261228", "2701", 1}, {"270131", "2701", 5}};
  for (const auto& [date, month, week] : cases) {
    EXPECT_EQ(BroadcastWeekOfDate(date).month.Compact(), month) << date;
    EXPECT_EQ(BroadcastWeekOfDate(date).number, week) << date;
  }
}

TEST(BroadcastMonth, AgreesWithTheStandardCalendarThroughTheCenturyWindow) {
  using namespace std::chrono;
  // Stops on Sunday, 30 December 2068, because the next day's week ends in January 2069.
  for (sys_days day = 1969y / 1 / 1; day <= sys_days(2068y / 12 / 30); day += days(1)) {
    const year_month_day date(day);
    // Weekday subtraction gives 0 to 6 days, so a Sunday stays put and a Monday moves six days on.
    const year_month_weekday sunday(day + (Sunday - weekday(day)));
    const std::string text =
        Concat(ZeroFilled(int(date.year()), 2), ZeroFilled(unsigned(date.month()), 2),
               ZeroFilled(unsigned(date.day()), 2));
    const BroadcastWeek week = BroadcastWeekOfDate(text);
    ASSERT_EQ(week.month.year, int(sunday.year()) % 100) << text;
    ASSERT_EQ(week.month.month, unsigned(sunday.month())) << text;
    ASSERT_EQ(week.number, sunday.index()) << text;
  }
}

TEST(BroadcastMonth, MonthsStepOverTheTurnOfTheYearAndTheCentury) {
  EXPECT_EQ(PreviousMonth({88, 1}).Compact(), "8712");

  // Three months from 12/99 are 9912, 0001 and 0002, so 9911 and 0003 are the nearest months
  // outside.
  const ReportMonths months("03", "12", "99");
  EXPECT_EQ(months[2].Compact(), "0002");
  EXPECT_EQ(months.IndexOf({0, 2}), 2U);
  for (const YearMonth outside : {YearMonth{99, 11}, {0, 3}, {98, 12}, {99, 1}}) {
    EXPECT_EQ(months.IndexOf(outside), std::nullopt) << outside.Compact();
  }
}

}  // namespace
}  // namespace mo
