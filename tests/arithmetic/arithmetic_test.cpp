/*
 * Checks decimal arithmetic on strings and the date functions for days written as yymmdd. The
 * decimal tests are tables of operands and exact result strings, since the number of decimals and
 * the sign matter as much as the value. The date tests compare with the calendar of `std::chrono`,
 * then with hand-picked buys around Sundays, year ends and dates that are no real day.
 */
#include <gmock/gmock.h>

#include <chrono>

#include "arithmetic/dates.h"
#include "arithmetic/decimal.h"
#include "runtime/text.h"

namespace mo {
namespace {

using testing::ElementsAre;

// Rounding happens once, on the exact result: 1.234 times 2.5 is 3.085 and gives 3.09. A negative
// result keeps its sign even when it rounds to zero, as -0.004 does, and an empty operand counts
// as zero.
TEST(Decimals, AreExactAndRoundAHalfAwayFromZero) {
  using enum DecimalOp;
  struct Case {
    const char* a;
    DecimalOp op;
    const char* b;
    int decimals;
    const char* result;
  };
  // The limit is on the result, not the operands: two numbers of 21 digits may be subtracted to
  // give 1, but adding .01 to 99999999999999.99 would need a 17th digit. The products of powers of
  // two are 2 to the 64th and 2 to the 128th, which would wrap to 0 in integers of 64 and 128
  // bits. An operand that is already OVERFLOW stays so, even times 0.
  for (const auto& [a, op, b, decimals, result] :
       std::vector<Case>{{"1.234", Multiply, "2.5", 2, "3.09"},
                         {"-3", Multiply, "0.335", 2, "-1.01"},
                         {".5", Multiply, ".25", 2, "0.13"},
                         {"  012.50 ", Add, "7", 2, "19.50"},
                         {"-0.004", Add, "0", 2, "-0.00"},
                         {"1.5", Add, "2", 3, "3.500"},
                         {"-2.5", Add, "", 0, "-3"},
                         {"0", Subtract, "1234.56", 2, "-1234.56"},
                         {"0.00", Subtract, "0.00", 2, "0.00"},
                         {"99999999999999.98", Add, ".01", 2, "99999999999999.99"},
                         {"99999999999999.99", Add, ".01", 2, "OVERFLOW"},
                         {"99999999.99", Multiply, "9999.99", 2, "999998999900.00"},
                         {"99999999999.99", Multiply, "1000000.00", 2, "OVERFLOW"},
                         {"4294967296", Multiply, "4294967296", 0, "OVERFLOW"},
                         {"18446744073709551616", Multiply, "18446744073709551616", 0, "OVERFLOW"},
                         {"100000000000000000001", Subtract, "100000000000000000000", 0, "1"},
                         {"OVERFLOW", Multiply, "0", 2, "OVERFLOW"}}) {
    EXPECT_EQ(DecimalStringArith(a, op, b, decimals), result) << a << " and " << b;
  }
}

// Digits are kept, not rounded: 15.00 becomes .1500. Zeros fill the gap when there are too few, so
// 5 becomes .05, while blanks and a percent sign are dropped.
TEST(Decimals, ShiftTheirPointWithoutLosingADigit) {
  for (const auto& [x, shifted] : std::vector<std::array<std::string, 2>>{{"15.00", ".1500"},
                                                                          {"5", ".05"},
                                                                          {"150", "1.50"},
                                                                          {"-7.5", "-.075"},
                                                                          {"2 5.0", ".250"},
                                                                          {"0", ".00"},
                                                                          {"     ", ".00"},
                                                                          {"15%", ".15"}}) {
    EXPECT_EQ(ShiftDecimalPoint(x, 2), shifted);
  }
  // A shift by nothing still writes the point.
  EXPECT_EQ(ShiftDecimalPoint("15", 0), "15.");
}

// These hundred years give each two-digit year one meaning: 69 is 1969 and 68 is 2068.
TEST(Dates, AgreeWithTheCalendarOnEveryDayFrom1969To2068) {
  using namespace std::chrono;
  const sys_days first = 1969y / 1 / 1;
  for (sys_days day = first; day <= sys_days(2068y / 12 / 31); ++day) {
    const year_month_day date = day;
    const std::string text = ZeroFilled(int(date.year()), 2) +
                             ZeroFilled(unsigned(date.month()), 2) +
                             ZeroFilled(unsigned(date.day()), 2);
    // `ASSERT` stops at the first wrong day; one mistake could otherwise be reported for 36525
    // days.
    ASSERT_EQ(AddDays("690101", (day - first).count()), text);
    ASSERT_EQ(AddDays(text, (first - day).count()), "690101");
    // Both sides count the days of the week from Sunday as 0.
    ASSERT_EQ(DayOfWeek(text), weekday(day).c_encoding()) << text;
    ASSERT_EQ(DaysInMonth(YearMonth::Of(text)),
              unsigned((date.year() / date.month() / last).day()));
  }
}

TEST(Dates, GiveABuyItsMondays) {
  const auto mondays = [](const char* start, const char* end) {
    return BuyMondays(DateField::FromCompact(start), DateField::FromCompact(end));
  };
  // 3 January 2027 is a Sunday, so its week began on Monday 28 December.
  EXPECT_THAT(mondays("270103", "270104"), ElementsAre("261228", "270104"));
  // Day 00 of February is 31 January, a Sunday, whose Monday is the 25th.
  EXPECT_THAT(mondays("270200", "270200"), ElementsAre("270125"));
  EXPECT_THAT(mondays("991220", "991231"), ElementsAre("991220", "991227"));
  // An end date that is no number compares as the text it is.
  EXPECT_THAT(mondays("270103", "2701 4"), ElementsAre("261228"));
  // The dates span about two years, but the list stops at 52 weeks.
  EXPECT_EQ(mondays("270104", "290101").size(), 52);
}

// The last day is the Sunday that ends week 52, however few weeks the buy has. From Monday 270104,
// week 52 begins on 271227 and ends on 280102, so an end of 280103 is one day too late. The buy of
// 1999 has 44 weeks and ends in time, although 991231 sorts after 000227 as text.
TEST(Dates, TellABuyThatEndsAfterItsFiftySecondWeek) {
  struct Case {
    const char *start, *end, *lastDay;
    size_t count;
    bool endsLater;
  };
  for (const auto& [start, end, lastDay, count, endsLater] : std::vector<Case>{
           {"270104", "280102", "280102", 52, false},
           {"270104", "280103", "280102", 52, true},
           {"270110", "280103", "280102", 52, true},   // a Sunday is in the week before it
           {"270100", "271226", "271226", 52, false},  // day 00 is the last of December
           {"270100", "271227", "271226", 52, true},
           {"990301", "991231", "000227", 44, false},  // week 52 would end in 2000
           {"270104", "280100", "280102", 52, false},  // not a day: compared as text
           {"270104", "280199", "280102", 52, true}}) {
    const BuyWeeks weeks(DateField::FromCompact(start), DateField::FromCompact(end));
    EXPECT_EQ(weeks.count, count) << start << " " << end;
    EXPECT_EQ(weeks.endsLater, endsLater) << start << " " << end;
    EXPECT_EQ(weeks.LastDay(), lastDay) << start;
  }
}

}  // namespace
}  // namespace mo
