/*
 * Builds an agency with known clients, vendors, media types and buys, and prints its broadcast
 * calendars and schedules for comparison with stored pages. The constructor writes the code files,
 * the Add methods turn short buy descriptions into buy lines and contracts, and the print methods
 * run a selection program and hand its common block to the printing program. The printer codes are
 * set to visible marks, which is how the page counter finds where a page starts.
 */
#include "calendars/broadcast_agency.h"

#include "arithmetic/dates.h"
#include "base/campaign_records.h"
#include "buyentry/records.h"
#include "calendars/buy_selection.h"
#include "calendars/calendar_printing.h"
#include "calendars/schedule_printing.h"
#include "codefiles/records.h"

namespace mo::test {

BuyLineRecord LineOf(const Buy& buy) {
  BuyLineRecord line;
  line.ContractNumber = buy.contract;
  line.ClientCode = buy.client;
  line.MediaType = buy.mediaType;
  line.VendorCode = buy.vendor;
  line.StartTime = "0600";
  line.ProgramDaypartStation = buy.program;
  line.TimePeriod = "6-10 AM";
  line.SpotLength = ":30";
  line.SpotRate.SetRightAligned(buy.rate);
  // Seven days of two columns each, mixing left- and right-aligned numbers, an R, a zero, blanks
  // and a two-digit count. The weekly number below is set on its own and need not be their sum.
  line.SpotsPerDay = FromImage<decltype(line.SpotsPerDay)>("2 R  0  12   1");
  line.SpotsPerWeek.SetRightAligned(buy.spots);
  line.WeekFlags = FromImage<decltype(line.WeekFlags)>(buy.weeks);
  line.WeekCount.SetRightAligned(std::to_string(buy.weeks.size()));
  // Goes back to the Monday of the starting week. For Wednesday 20 January 2027 the day is 3, and
  // -(3 + 6) % 7 is -2, which gives the 18th. For a Monday the shift is 0.
  const CompactDate monday = AddDays(buy.start, -(DayOfWeek(buy.start) + 6) % 7);
  for (int week = 0; week < std::ssize(buy.weeks); ++week) {
    line.WeekDates.at(week) = AddDays(monday, 7 * week);
  }
  line.StartDate = DateField::FromCompact(buy.start);
  // The buy ends on the Sunday of its last week: six weeks from 4 January end 41 days later, on 14
  // February.
  line.EndDate = DateField::FromCompact(AddDays(monday, 7 * std::ssize(buy.weeks) - 1));
  return line;
}

BroadcastAgency::BroadcastAgency() {
  settings.company = "Finch Advertising";
  settings.printerCodes = {"<1>", "<2>", "<3>"};
  PutImages(ClientRecord::FileName, {"0010Harbor Coffee"});
  PutImages(CampaignFileName, {"0010WNTRWinter Warm-Up"});
  PutImages(ProductFileName, {"0010COLDCold Brew", "0010DARKDark Roast"});

  auto radio = FromImage<MediaTypeRecord>("0010RADIO       Spot radio");
  radio.BillingMethodCode = "G";
  radio.MediaTypePercent = "20.00";
  Put(radio);
  auto television = FromImage<MediaTypeRecord>("0010TV          Spot television");
  television.BillingMethodCode = "C";
  television.MediaTypePercent = " 5.00";
  Put(television);

  auto city = FromImage<VendorRecord>("KQLBKQLB Radio               410 Signal Hill");
  city.VendorAddress3 = "Port Alder, OR";
  city.VendorCommissionPercent = "15.00";
  Put(city);
  Put(FromImage<VendorRecord>("KZFMValley Radio             88 Orchard Lane"));
}

void BroadcastAgency::Add(const std::vector<Buy>& buys) {
  std::vector<std::string> lines, contracts;
  // A contract is built for each buy, so buys that share a number should agree on campaign,
  // product and cancellation.
  for (const Buy& buy : buys) {
    ContractTextRecord contract;
    contract.ContractNumber = buy.contract;
    contract.CampaignCode = buy.campaign;
    contract.ProductCode = buy.product;
    contract.CancelFlag.Set(buy.cancelled);
    contracts.emplace_back(ImageOf(contract));
    lines.emplace_back(ImageOf(LineOf(buy)));
  }
  PutImages(BuyLineRecord::FileName, lines);
  PutImages(ContractTextRecord::FileName, contracts);
}

void BroadcastAgency::AddMixedBuys() {
  // The first two buys share a contract, the second starts in midweek and the third crosses the
  // end of the year. The last has a media type, vendor and product that the code files lack, and
  // no campaign.
  Add({{"01001", "0010", "RADIO", "KQLB", "WNTR", "DARK", "270104", "YYNYYY", "10", "85.00"},
       {"01001", "0010", "RADIO", "KQLB", "WNTR", "DARK", "270120", "YYY", "3", "112.50", "News"},
       {"01002", "0010", "RADIO", "KZFM", "WNTR", "COLD", "261221", "YY", "4", "125.40"},
       {"01003", "0010", "TV", "KQLB", "WNTR", "DARK", "270222", "YY", "2", "640.00"},
       {"01004", "0010", "WEB", "KXXX", "", "GONE", "270201", "Y", "1000", "1.00"}});
  // Put on its own, this line gets no contract record, and its client is not in the client file
  // either.
  Put(LineOf({.contract = "01005", .client = "0020"}));
}

// The buy is taken by value because its number is overwritten for each copy. The numbers are
// filled with zeros to five digits, so 7 becomes 00007.
void BroadcastAgency::AddMany(int first, int count, Buy buy) {
  std::vector<Buy> buys;
  for (int number = first; number < first + count; ++number) {
    buy.contract = ZeroFilled(number, 5);
    buys.push_back(buy);
  }
  Add(buys);
}

std::vector<std::string> BroadcastAgency::PrintCalendar(std::string_view options) {
  return Print(MakeCalendarSelection, MakeCalendarPrinting, options);
}

std::vector<std::string> BroadcastAgency::PrintSchedule(std::string_view options) {
  return Print(MakeScheduleSelection, MakeSchedulePrinting, options);
}

std::vector<std::string> BroadcastAgency::Print(const ProgramFactory& selection,
                                                const ProgramFactory& printing,
                                                std::string_view options) {
  // Paper from an earlier report would otherwise be counted as part of this one.
  printer.paper.clear();
  const Outcome outcome = RunFrom(Run(selection, {}, options).common, printing);
  EXPECT_FALSE(outcome.failed);
  std::vector<std::string> lines =
      Lines(outcome.next == "VRXDISPL" ? ReadFile(Directory() / "REPORT.A01") : printer.paper);
  // Trailing blanks are cut here but not from the stored pages, so those must be kept without
  // them.
  for (std::string& line : lines) line.resize(TrimRight(line).size());
  return lines;
}

std::vector<std::string> ExpectedPages(std::string_view name) {
  return Lines(ReadFile(SourcePath(Concat("tests/calendars/pages/", name))));
}

std::vector<size_t> PageLengths(const std::vector<std::string>& lines) {
  std::vector<size_t> lengths;
  for (const std::string& line : lines) {
    // A line that ends with this mark opens a page and counts as its first line, while a line of
    // the two closing marks is not counted. Any other line before the first page makes the index
    // wrap round, and at() throws.
    if (line.ends_with("<2>")) lengths.push_back(0);
    if (line != "<3><1>") ++lengths.at(lengths.size() - 1);
  }
  return lengths;
}

}  // namespace mo::test
