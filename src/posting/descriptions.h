#pragma once

#include <string>
#include <string_view>

#include "base/insertion_records.h"
#include "codefiles/records.h"
#include "posting/line_months.h"
#include "posting/records.h"

// The words that the client reads on the bill.

namespace mo {

using DescriptionLines = decltype(MediaBillingRecord::BillingDescription);

/// Moves the blank lines to the end.
void CompactDescriptionLines(DescriptionLines& lines);

std::string VendorLine(std::string_view name);

/// The station's name, with its code behind it where that is short enough and says something new.
std::string VendorNameText(const VendorRecord& vendor);

/// The subject lines, the station, and the count of the month's spots in line 4.
DescriptionLines SpotSummaryLines(DescriptionLines subject, const VendorRecord& vendor,
                                  const LineMonth& month);
/// Raises the count in lines that `SpotSummaryLines` has made.
void AddToSpotCount(DescriptionLines& lines, int64_t spots);

DescriptionLines BuyLineDetailLines(const BuyLineRecord& line, const LineMonth& month,
                                    bool monthFirst);

/// "3 insertions in Mar'27", for the month YYMM.
std::string InsertionCountLine(int64_t times, std::string_view month);

/// "11 Column Inches", for a space that is not given by a code.
std::string SpaceSizeText(const SpaceParts& space);

DescriptionLines InsertionDetailLines(const InsertionRecord& insertion, std::string_view spaceText,
                                      std::string_view colorText);

}  // namespace mo
