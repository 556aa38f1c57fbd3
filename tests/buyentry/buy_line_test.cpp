/*
 * Checks that a start time in 24-hour form is taken from the free text of a time period.
 */
#include "buyentry/buy_line.h"

#include <gmock/gmock.h>

namespace mo {
namespace {

TEST(StartTime, ComesFromTheTimePeriod) {
  // In "6-10 PM" the 6 borrows the PM from the end of the range and gives 1800. Minutes of 75 are
  // dropped, so "7:75PM" gives 1900, and text without a usable time gives its first four
  // characters in capitals.
  for (const auto& [period, time] :
       std::vector<std::array<std::string, 2>>{{"6-10 PM", "1800"},
                                               {"10:30am-1pm", "1030"},
                                               {"12 NOON-1PM", "1200"},
                                               {"12:15 AM", "0015"},
                                               {"Midnight-6AM", "0000"},
                                               {"mid-day", "1200"},
                                               {"7:75PM", "1900"},
                                               {"Early fringe", "EARL"},
                                               {"30 PM", "30 P"},
                                               {"18:30-19", "1830"},
                                               {"00000000000000000006", "0000"}}) {
    EXPECT_EQ(StartTimeFromPeriod(Text<20>(period)), time) << period;
  }
}

}  // namespace
}  // namespace mo
