#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/campaign_records.h"
#include "calendars/report_options.h"
#include "calendars/work_records.h"

// The lines of the broadcast schedule, which is 132 characters wide.

namespace mo {

struct ScheduleTotal {
  int64_t spots = 0;
  double amount = 0;

  void Add(const ScheduleTotal& other) {
    spots += other.spots;
    amount += other.amount;
  }
};

inline constexpr size_t DatesPerWeekLine = 3;

std::string ScheduleClientLine(std::string_view code, std::string_view name,
                               std::string_view mediaType);
/// The campaign or product of the page, and the months that the options ask for.
std::string ScheduleGroupLine(std::string_view label, const ClientCodeRecord& group,
                              const ScheduleOptions& options);
std::array<std::string, 3> ScheduleColumnHeading(const ScheduleOptions& options);

std::string ScheduleDetailLine(const BroadcastWorkRecord& buy, std::string_view vendorColumn,
                               double spotAmount, const ScheduleTotal& total, bool monthFirst);
/// The month and day of each of up to `DatesPerWeekLine` Mondays, under the dates of their buy.
Text<97> ScheduleWeekLine(std::span<const Text<6>> mondays, bool monthFirst);

std::string ScheduleTotalLine(std::string_view name, const ScheduleTotal& total);
/// The rule over or under the numbers of a total line.
std::string ScheduleRule(char stroke);

}  // namespace mo
