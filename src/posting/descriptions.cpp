/*
 * Composes the description lines of a billing record from vendor, buy line and insertion data. The
 * summary functions put a month's spots or insertions into one line, while the detail functions
 * spread a buy line or an insertion over four. SpotCountLine sets the layout of the spot count,
 * and AddToSpotCount later takes that line apart by the same words, so the two must change
 * together.
 */
#include "posting/descriptions.h"

#include <algorithm>

#include "arithmetic/dates.h"
#include "base/number_text.h"

namespace mo {
namespace {

// Keeps the rest of the line in place as the count grows, up to 99999.
constexpr size_t SpotCountWidth = 5;

std::string_view Plural(int64_t count) {
  return count == 1 ? "" : "s";
}

/// "Mar'27", for the month YYMM.
std::string MonthText(std::string_view month) {
  return Concat(MonthName(YearMonth::Of(month)), "'", month.substr(0, 2));
}

std::string SpotCountLine(int64_t spots, std::string_view rest) {
  return Concat(RightAligned(std::to_string(spots), SpotCountWidth), " spot", Plural(spots), " in ",
                rest);
}

std::string DaysText(const BuyLineRecord& line) {
  constexpr std::string_view AllDays = "MoTuWeThFrSaSu";
  std::string days;
  for (size_t d = 0; d < line.SpotsPerDay.size(); ++d) {
    // Two letters a day, Monday first: spots on days 0, 2 and 4 give "MoWeFr".
    if (NumberValue(line.SpotsPerDay[d]) > 0) days += AllDays.substr(2 * d, 2);
  }
  return days == AllDays ? "MTWTFSS" : days;
}

std::string EffectiveWeeksLine(const LineMonth& month, bool monthFirst) {
  std::string dates;
  int64_t count = 0;
  for (const auto& monday : month.MonthWeekDates) {
    // A week of the month in which the line does not run has no date, and it does not count for
    // the plural either.
    if (!monday) continue;
    dates += monday->MonthAndDay(monthFirst) + " ";
    ++count;
  }
  return Concat("  Effective week", Plural(count), ": ", dates);
}

/// "Mar 5-12'27"; "Mar '27" for a month without a fixed day.
std::string RunDatesText(const InsertionRecord& insertion) {
  const DateField& date = insertion.InsertionDate;
  std::string text = Concat(MonthName(YearMonth::Of(date.Compact())), " ");
  if (const int64_t day = WholeNumber(date.Day); day > 0) text += std::to_string(day);
  if (!IsBlank(insertion.ThruDate.Day)) {
    text += "-" + std::to_string(WholeNumber(insertion.ThruDate.Day));
  }
  return Concat(text, "'", date.Year);
}

}  // namespace

void CompactDescriptionLines(DescriptionLines& lines) {
  // remove_if keeps the order of the filled lines but leaves leftovers behind them, so the tail
  // has to be overwritten with empty lines.
  std::fill(std::remove_if(lines.begin(), lines.end(), IsBlank), lines.end(), Text<50>());
}

std::string VendorLine(std::string_view name) {
  return Concat("Vendor:   ", name);
}

std::string VendorNameText(const VendorRecord& vendor) {
  constexpr size_t LongName = 20;
  const std::string name(IsBlank(vendor.VendorName) ? " " : TrimRight(vendor.VendorName));
  const bool holdsCode = name.find(vendor.VendorCode.View()) != std::string::npos;
  // A name of 19 characters still gets the code behind it, one of 20 does not.
  return name.size() >= LongName || holdsCode ? name : Concat(name, " (", vendor.VendorCode, ")");
}

DescriptionLines SpotSummaryLines(DescriptionLines subject, const VendorRecord& vendor,
                                  const LineMonth& month) {
  CompactDescriptionLines(subject);
  std::string rest = MonthText(month.MonthKey);
  // After the compaction a blank third line means at most two subject lines, so the station gets a
  // line of its own. Otherwise it follows the month in the count line.
  if (IsBlank(subject[2])) {
    subject[2] = VendorLine(VendorNameText(vendor));
  } else {
    rest += " on " + VendorNameText(vendor);
  }
  subject[3] = SpotCountLine(month.MonthSpots, rest);
  return subject;
}

void AddToSpotCount(DescriptionLines& lines, int64_t spots) {
  constexpr std::string_view BeforeMonth = " in ";
  const std::string_view line = lines[3];
  const std::string_view count = line.substr(0, line.find(" spot"));
  // The first " in " is the one behind the count, even if the station's name holds another. Adding
  // 3 to "   12 spots in Mar'27" gives "   15 spots in Mar'27".
  const std::string_view rest = line.substr(line.find(BeforeMonth) + BeforeMonth.size());
  lines[3] = SpotCountLine(WholeNumber(count) + spots, rest);
}

DescriptionLines BuyLineDetailLines(const BuyLineRecord& line, const LineMonth& month,
                                    bool monthFirst) {
  DescriptionLines lines;
  lines[0] = Concat("  Program/daypart: ", line.ProgramDaypartStation);
  lines[1] = Concat("  Time pd: ", line.TimePeriod, " Days: ", DaysText(line));
  lines[2] = Concat("  ", std::to_string(month.MonthSpots), " ", Trim(line.SpotLength), " spot",
                    Plural(month.MonthSpots));
  lines[3] = EffectiveWeeksLine(month, monthFirst);
  return lines;
}

std::string InsertionCountLine(int64_t times, std::string_view month) {
  return Concat(std::to_string(times), " insertion", Plural(times), " in ", MonthText(month));
}

std::string SpaceSizeText(const SpaceParts& space) {
  return Concat(NumberText(NumberValue(space.Columns) * NumberValue(space.Depth)),
                space.Unit == "L" ? " Lines" : " Column Inches");
}

DescriptionLines InsertionDetailLines(const InsertionRecord& insertion, std::string_view spaceText,
                                      std::string_view colorText) {
  // Indents only where the caption ends in two blanks, so that the shift pushes out blanks and no
  // text.
  const bool roomToIndent = insertion.AdCaption.View().ends_with("  ");
  const int64_t times = WholeNumber(insertion.Times);
  DescriptionLines lines;
  lines[0] = Concat(roomToIndent ? "  " : "", insertion.AdCaption);
  lines[1] =
      Concat("  ", std::to_string(times), " time", Plural(times), ", ", RunDatesText(insertion));
  lines[2] = Concat("  Space: ", spaceText);
  lines[3] = Concat("  Color: ", colorText, insertion.Bleed.IsSet() ? "  Bleed" : "");
  return lines;
}

}  // namespace mo
