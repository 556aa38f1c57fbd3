#pragma once

#include "base/record.h"

// The layouts of `CommonReportOptions` for the calendars and the schedule.

namespace mo {

/// One client to report on. A blank media type, campaign or product stands for all.
struct SelectionEntry {
  Text<4> ClientCode;  // blank: the entry is not used
  Text<12> MediaType;
  Text<4> CampaignCode;
  Text<4> ProductCode;
};

struct CalendarOptions {
  Text<2> MonthCount;
  Text<2> FirstMonth;
  Text<2> FirstYear;
  Text<1> Sequence;    // "M" media type, "C" campaign, any other product
  Text<1> AmountKind;  // "B" billing amounts, any other cost
  Text<1> ColumnSeparator;
  std::array<SelectionEntry, 20> Entries;
  Text<1> ScreenFlag;  // "S" the report file, any other the printer
};
static_assert(sizeof(CalendarOptions) == 490);

struct ScheduleOptions {
  Text<1> ScheduleSequence;  // "M" media type, "C" campaign, "P" product
  Text<4> ScheduleClient;
  Text<4> ScheduleGroupCode;  // the campaign or the product
  Text<12> ScheduleMediaType;
  Text<4> ScheduleVendor;
  Flag ScheduleUseLayout;
  Text<1> ScheduleAmountKind;  // "B" billing amounts, "G" gross cost
  Text<2> ScheduleMonthCount;  // blank: all months
  Text<2> ScheduleFirstMonth;
  Text<2> ScheduleFirstYear;
  Text<1> ScheduleScreenFlag;  // "S" the report file, any other the printer
};
static_assert(sizeof(ScheduleOptions) == 34);

}  // namespace mo
