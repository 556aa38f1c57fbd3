#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendars/report_months.h"
#include "calendars/sequence.h"
#include "calendars/work_records.h"
#include "codefiles/records.h"

namespace mo {

using MonthAmounts = std::array<double, ReportMonths::Limit>;

/// What one buy comes to in the months of a calendar.
struct CalendarBuy {
  static constexpr size_t WeeksPerMonth = 5;

  int64_t spotsPerWeek = 0;
  std::array<std::bitset<ReportMonths::Limit>, WeeksPerMonth> runs;  // by week, then by month
  MonthAmounts amounts{};
  int64_t spots = 0;
  double cost = 0;
};

/// The lines of the broadcast calendar: 34 characters and the separator, then 8 for each month.
class CalendarLines {
 public:
  using BuyLines = std::array<std::string, CalendarBuy::WeeksPerMonth>;

  CalendarLines(const ReportMonths& months, std::string_view separator);

  static std::string ClientLine(std::string_view code, std::string_view name, Sequence sequence);
  const std::string& ColumnHeading() const { return columnHeading_; }
  const std::string& HeadingRule() const { return headingRule_; }
  const std::string& GroupRule() const { return groupRule_; }
  std::string GroupHeading(std::string_view text) const;
  std::string TotalLine(std::string_view label, const MonthAmounts& amounts) const;

  /// Line r shows the spots in week r of every month. The lines last until the next call.
  const BuyLines& BuyBlock(const BroadcastWorkRecord& buy, const VendorRecord& vendor,
                           const CalendarBuy& counted);

 private:
  /// `cell` is that of the buy's first week, and is given the number of this one.
  void AppendWeekRow(std::string& line, size_t week, const CalendarBuy& counted,
                     std::string& cell) const;
  std::string WeekCell(int64_t spots) const;

  size_t monthCount_;
  std::string separator_;
  std::string emptyCell_;
  std::string columnHeading_;
  std::string headingRule_;
  std::string groupRule_;
  std::string emptyRow_;  // the separator and a blank cell for every month
  BuyLines buyLines_;
};

}  // namespace mo
