#pragma once

#include <string>
#include <string_view>

#include "runtime/clock.h"

namespace mo {

/// The two lines at the top of every page of a wide report.
struct PageHeadingLines {
  /// A title or company name that does not fit between the other parts is left out.
  PageHeadingLines(std::string_view title, std::string_view companyName);

  /// Date, time, title and page number.
  std::string Line1(std::string_view date, std::string_view time, int64_t page) const;

  std::string pattern1;
  std::string line2;  // the module code and the company name
};

/// The date of a report, as 04JAN27.
std::string ReportDate(const LocalTime& time);
/// The time of a report, as 09:05.
std::string ReportTime(const LocalTime& time);

}  // namespace mo
