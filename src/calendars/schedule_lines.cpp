/*
 * Formats the text lines of the broadcast schedule from the values passed in, and keeps nothing
 * between calls. The detail pattern, column heading, week line, total line and rule share one
 * column layout, so a width changed in one has to be changed in the others. The client and group
 * lines instead place a second text against the right edge.
 */
#include "calendars/schedule_lines.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/print_pattern.h"
#include "calendars/report_months.h"

namespace mo {
namespace {

constexpr size_t HeadingWidth = 131;

// The fields stand under the dashes of ScheduleColumnHeading. Each money field is one place wider
// than its dashes, 10 against 9 and 11 against 10, and so takes in the gap before its column; that
// is why no blank stands in front of it.
const PrintPattern DetailPattern(
    R"( \  \  \                            \ \                  \ )"
    R"(\                  \ \      \-\      \ \    \$$,###,###  #####$$#,###,###)");

/// The line with the text behind it, so that it ends at the right edge of the heading.
std::string WithRightEdge(const std::string& line, std::string_view text) {
  // The line must not be longer than HeadingWidth, or the unsigned subtraction would wrap round.
  return line + RightAligned(text, HeadingWidth - line.size());
}

std::string MonthsText(const ScheduleOptions& options) {
  const auto months = MonthsOf(options);
  if (!months) return "All Months";
  Text<2> count = options.ScheduleMonthCount;
  // ReportMonths cuts larger counts to its limit, so an entered 15 is shown as 12, the number of
  // months covered.
  if (months->size() == ReportMonths::Limit) count = std::to_string(ReportMonths::Limit);
  return Concat(count, " Months Beginning Broadcast Month ", options.ScheduleFirstMonth, "/",
                options.ScheduleFirstYear);
}

// Each day has three places, two for the number and one blank, so Wednesday, day 2, begins at
// offset 6. A blank or zero count leaves the dash standing.
Text<20> SpotsByDay(const BroadcastWorkRecord& buy) {
  Text<20> text(" -  -  -  -  -  -  -");
  for (size_t day = 0; day < buy.SpotsPerDay.size(); ++day) {
    const Text<2>& spots = buy.SpotsPerDay[day];
    if (!IsBlank(spots) && NumberValue(spots) > 0) {
      PutLeftAligned(text.Characters().subspan(3 * day, spots.size()), spots);
    }
  }
  return text;
}

}  // namespace

std::string ScheduleClientLine(std::string_view code, std::string_view name,
                               std::string_view mediaType) {
  return WithRightEdge(
      FormatPattern(R"(Client:   \  \ \                              \)", code, name),
      TrimRight(mediaType));
}

std::string ScheduleGroupLine(std::string_view label, const ClientCodeRecord& group,
                              const ScheduleOptions& options) {
  return WithRightEdge(FormatPattern(R"(\       \ \  \ \                                \)", label,
                                     group.Code, group.Description),
                       MonthsText(options));
}

std::array<std::string, 3> ScheduleColumnHeading(const ScheduleOptions& options) {
  return {Concat(std::string(59, ' '),
                 "--- Spots by Day ---  Start-End Dates    Spot     Cost/  Total      Total"),
          Concat("Station & Program/Daypart             Time Period          ",
                 "Mo Tu We Th Fr Sa Su  Effective Weeks  Length      Spot  Spots    ",
                 options.ScheduleAmountKind == "G" ? "   Cost" : "Billing"),
          Concat("------------------------------------- -------------------- ",
                 "-------------------- ----------------- ------ ---------  ----- ----------")};
}

std::string ScheduleDetailLine(const BroadcastWorkRecord& buy, std::string_view vendorColumn,
                               double spotAmount, const ScheduleTotal& total, bool monthFirst) {
  return DetailPattern.Format(vendorColumn, buy.ProgramDaypartStation, buy.TimePeriod,
                              SpotsByDay(buy), buy.StartDate.Shown(monthFirst, "/"),
                              buy.EndDate.Shown(monthFirst, "/"),
                              RightAligned(TrimRight(buy.SpotLength), buy.SpotLength.size()),
                              spotAmount, total.spots, total.amount);
}

// Dates begin at offsets 80, 86 and 92 with five characters each, which fills the 97 exactly, so a
// fourth would not fit. Monday 270104 becomes " 1/04" with the month first and " 4/01" with the
// day first.
Text<97> ScheduleWeekLine(std::span<const Text<6>> mondays, bool monthFirst) {
  Text<97> line;
  size_t at = 80;
  for (const Text<6>& monday : mondays) {
    const std::string_view month = monday.View().substr(2, 2);
    const std::string_view day = monday.View().substr(4, 2);
    const std::string_view first = monthFirst ? month : day;
    const std::string_view second = monthFirst ? day : month;
    const std::array date{first[0] == '0' ? ' ' : first[0], first[1], '/', second[0], second[1]};
    std::ranges::copy(date, line.Characters().subspan(at).begin());
    at += date.size() + 1;
  }
  return line;
}

std::string ScheduleTotalLine(std::string_view name, const ScheduleTotal& total) {
  // The 105 places and the 16 of the spots field end at column 121, where the spots of a detail
  // line end too.
  return RightAligned(Concat("*** TOTAL FOR ", TrimRight(name), " ***"), 105) +
         FormatPattern("################$$#,###,###", total.spots, total.amount);
}

std::string ScheduleRule(char stroke) {
  return Concat(std::string(116, ' '), std::string(5, stroke), " ", std::string(10, stroke));
}

}  // namespace mo
