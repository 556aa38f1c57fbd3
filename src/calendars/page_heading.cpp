/*
 * Builds the heading lines of a wide report once, in the constructor: line2 is finished there,
 * while pattern1 keeps fields for the date, time and page number that Line1 fills for each page.
 */
#include "calendars/page_heading.h"

#include <algorithm>

#include "arithmetic/dates.h"
#include "base/print_pattern.h"

namespace mo {
namespace {

constexpr int Width = 128;
constexpr std::string_view ModuleCode = "MO";

/// Centres the text in the line, unless it would begin before `firstColumn` or reach `endColumn`.
void PutCentered(std::string& line, std::string_view text, int firstColumn, int endColumn) {
  const int length = static_cast<int>(text.size());
  // Columns count from 1 and endColumn is exclusive: an 18-character title begins at (128 - 18) /
  // 2 + 1 = 56 and ends at 73.
  const int column = (Width - length) / 2 + 1;
  if (column >= firstColumn && column + length <= endColumn) line.replace(column - 1, length, text);
}

}  // namespace

PageHeadingLines::PageHeadingLines(std::string_view title, std::string_view companyName)
    : pattern1(LeftAligned(R"(\     \  \   \)", Width - 9) + "Page ####"),
      line2(LeftAligned(ModuleCode, Width)) {
  PutCentered(pattern1, title, 17, Width - 10);
  std::string name(companyName);
  // NUL characters become blanks so that Trim can take them off before the name is centred.
  std::ranges::replace(name, '\0', ' ');
  PutCentered(line2, Trim(name), 5, Width - 1);
}

std::string PageHeadingLines::Line1(std::string_view date, std::string_view time,
                                    int64_t page) const {
  return FormatPattern(pattern1, date, time, page);
}

std::string ReportDate(const LocalTime& time) {
  return Concat(ZeroFilled(time.day, 2), Upcased(MonthName({0, time.month})),
                ZeroFilled(time.year, 2));
}

std::string ReportTime(const LocalTime& time) {
  return Concat(ZeroFilled(time.hour, 2), ":", ZeroFilled(time.minute, 2));
}

}  // namespace mo
