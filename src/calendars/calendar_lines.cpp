#include "calendars/calendar_lines.h"

#include <algorithm>
#include <numeric>

#include "base/print_pattern.h"

namespace mo {
namespace {

constexpr size_t LeftWidth = 34;
constexpr size_t CellWidth = 7;

std::string_view SequenceName(Sequence sequence) {
  if (sequence == Sequence::MediaType) return "Media type";
  return sequence == Sequence::Campaign ? "Campaign, Product, Media type"
                                        : "Product, Campaign, Media type";
}

/// The last line of an address is the one that names the town.
std::string_view LastAddressLine(const VendorRecord& vendor) {
  if (!IsBlank(vendor.VendorAddress3)) return vendor.VendorAddress3;
  return IsBlank(vendor.VendorAddress2) ? vendor.VendorAddress1 : vendor.VendorAddress2;
}

const PrintPattern GroupedAmount("###,###");
const PrintPattern WideAmount("#######");
const PrintPattern TotalPattern(R"(\                    \$$##,###,###&)");
const PrintPattern StationPattern(R"(\  \  \                        \  )");
const PrintPattern IndentedText(R"(   \                             \)");
const PrintPattern TimePattern(R"(   \    \  \                     \)");
const PrintPattern OrderPattern(R"(   Order \   \ #####x $$##,###,###)");

/// Where a week cell holds the week's number.
constexpr size_t WeekPlace(int64_t spots) {
  return spots > 999 ? 0 : 1;
}

std::string AmountCell(double amount) {
  if (amount < 0.01) return std::string(CellWidth, ' ');
  // Whatever rounds to a million has no room for commas.
  return (amount < 999'999.5 ? GroupedAmount : WideAmount).Format(amount);
}

}  // namespace

CalendarLines::CalendarLines(const ReportMonths& months, std::string_view separator)
    : monthCount_(months.size()),
      separator_(separator),
      emptyCell_(std::string(CellWidth, ' ') + separator_),
      columnHeading_(LeftAligned("Station and Program", LeftWidth) + separator_),
      headingRule_(std::string(LeftWidth, '-') + separator_),
      groupRule_(headingRule_),
      emptyRow_(separator_) {
  for (size_t i = 0; i < monthCount_; ++i) {
    emptyRow_ += emptyCell_;
    columnHeading_ += Concat(" ", MonthName(months[i]), " ", ZeroFilled(months[i].year, 2), " ");
    headingRule_.append(CellWidth, '-').append(separator_);
    groupRule_.append(CellWidth + 1, '-');
  }
}

std::string CalendarLines::ClientLine(std::string_view code, std::string_view name,
                                      Sequence sequence) {
  return FormatPattern(R"(Client:   \  \ \                              \)", code, name) +
         std::string(44, ' ') +
         FormatPattern(R"(Sequence: \                            \)", SequenceName(sequence));
}

std::string CalendarLines::GroupHeading(std::string_view text) const {
  std::string line = LeftAligned(text, LeftWidth) + separator_;
  for (size_t i = 0; i < monthCount_; ++i) line += emptyCell_;
  return line;
}

std::string CalendarLines::TotalLine(std::string_view label, const MonthAmounts& amounts) const {
  const double total = std::accumulate(amounts.begin(), amounts.end(), 0.0);
  std::string line = TotalPattern.Format(label, total, separator_);
  for (size_t i = 0; i < monthCount_; ++i) line.append(AmountCell(amounts[i])).append(separator_);
  return line;
}

const CalendarLines::BuyLines& CalendarLines::BuyBlock(const BroadcastWorkRecord& buy,
                                                       const VendorRecord& vendor,
                                                       const CalendarBuy& counted) {
  for (std::string& line : buyLines_) line.clear();
  auto& [station, town, program, time, order] = buyLines_;
  StationPattern.Append(station, {buy.VendorCode, vendor.VendorName});
  IndentedText.Append(town, {LastAddressLine(vendor)});
  IndentedText.Append(program, {buy.ProgramDaypartStation});
  TimePattern.Append(time, {buy.SpotLength, buy.TimePeriod});
  OrderPattern.Append(order, {buy.ContractNumber, counted.spots, counted.cost});
  std::string cell = WeekCell(counted.spotsPerWeek);
  for (size_t week = 0; week < buyLines_.size(); ++week) {
    AppendWeekRow(buyLines_[week], week, counted, cell);
  }
  return buyLines_;
}

void CalendarLines::AppendWeekRow(std::string& line, size_t week, const CalendarBuy& counted,
                                  std::string& cell) const {
  const std::bitset<ReportMonths::Limit>& runs = counted.runs[week];
  const size_t start = line.size();
  line += emptyRow_;
  if (counted.spotsPerWeek == 0 || runs.none()) return;
  // A buy has the same number of spots in all its weeks, so one cell serves the whole row.
  cell[WeekPlace(counted.spotsPerWeek)] = static_cast<char>('1' + week);
  if (cell.size() == emptyCell_.size()) {
    for (size_t i = 0; i < monthCount_; ++i) {
      if (runs[i]) line.replace(start + separator_.size() + i * cell.size(), cell.size(), cell);
    }
    return;
  }
  // A count too wide for its cell, such as -999, pushes the cells behind it on.
  line.resize(start + separator_.size());
  for (size_t i = 0; i < monthCount_; ++i) line += runs[i] ? cell : emptyCell_;
}

/// "#:#### &" when the spots pass 999, else " #:### &", with the week's number at `WeekPlace`
/// left for each row to fill: a cell of every buy line of the calendar, and so made without the
/// pattern.
std::string CalendarLines::WeekCell(int64_t spots) const {
  const std::string number = std::to_string(spots);
  const size_t width = spots > 999 ? 4 : 3;
  std::string cell(WeekPlace(spots), ' ');
  cell.append("#:");
  cell.append(width - std::min(width, number.size()), ' ').append(number);
  return cell.append(" ").append(separator_);
}

}  // namespace mo
