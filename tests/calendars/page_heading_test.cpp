/*
 * Checks the two heading lines of a report page, in which title and company name are centred on
 * 128 columns and the rounding goes down.
 */
#include "calendars/page_heading.h"

#include <gtest/gtest.h>

#include "runtime/text.h"

namespace mo {
namespace {

TEST(PageHeading, CentresTheTitleBetweenTheTimeAndThePageNumber) {
  const LocalTime time{2027, 12, 4, 9, 5};
  EXPECT_EQ(
      PageHeadingLines("BROADCAST CALENDAR", "").Line1(ReportDate(time), ReportTime(time), 12),
      LeftAligned("04DEC27  09:05", 55) + LeftAligned("BROADCAST CALENDAR", 64) + "Page   12");
}

TEST(PageHeading, LeavesOutATitleThatWouldCrowdTheTime) {
  const auto line = [](size_t length) {
    return PageHeadingLines(std::string(length, 'T'), "").Line1("04DEC27", "09:05", 1);
  };
  // (128 - 96) / 2 = 16 leaves two blanks after the 14 characters of date and time; a title of 97
  // would start at 15 and is dropped.
  EXPECT_EQ(line(96).find('T'), 16U);
  EXPECT_EQ(line(97), line(0));
}

TEST(PageHeading, CentresTheCompanyNameWithoutItsPadding) {
  const std::string longest(30, 'C');
  EXPECT_EQ(PageHeadingLines("", longest).line2, LeftAligned("MO", 49) + LeftAligned(longest, 79));
  // Blanks and NULs at the ends are cut and the inner NUL prints as a blank, which leaves three
  // characters at (128 - 3) / 2 = 62.
  EXPECT_EQ(PageHeadingLines("", std::string(" A\0#\0\0", 6)).line2,
            LeftAligned("MO", 62) + LeftAligned("A #", 66));
  EXPECT_EQ(PageHeadingLines("", std::string(30, '\0')).line2, LeftAligned("MO", 128));
}

}  // namespace
}  // namespace mo
