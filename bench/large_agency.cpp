/*
 * Makes up an agency's records from pseudo-random draws and loads them into the keyed files of a
 * new data directory. Nothing is written as it is drawn: each record is turned into its file image
 * and gathered under its file's name, and one pass at the end loads file by file. The layouts and
 * the space and color codes are not drawn but come from the sample texts. Contracts and
 * reservations pick clients, vendors and codes by number alone, so the ranges they draw from must
 * match those that the master records were made with.
 */
#include "large_agency.h"

#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/dates.h"
#include "base/broadcast_records.h"
#include "base/campaign_records.h"
#include "base/insertion_records.h"
#include "buyentry/records.h"
#include "codefiles/records.h"
#include "suite/data_directory.h"

namespace mo::bench {
namespace {

constexpr int ClientCount = 16;
constexpr int StationCount = 120;
constexpr int PublisherCount = 40;
constexpr int CodesPerClient = 6;  // campaigns, and products
constexpr int LinesPerOrder = 5;
constexpr int OrdersPerReservation = 2;

constexpr std::array<std::string_view, 2> BroadcastMedia{"RADIO", "TV"};
constexpr std::array<std::string_view, 2> PrintMedia{"NEWSPAPER", "MAGAZINE"};
constexpr std::array<std::string_view, 2> Publications{"DAY", "SUN"};

struct Daypart {
  std::string_view start, name, period;
};
// The start times differ, which tells apart the lines of one contract that begin in the same week.
constexpr std::array<Daypart, LinesPerOrder> Dayparts{{{"0600", "Morning drive", "6-10 AM"},
                                                       {"1000", "Midday", "10AM-3PM"},
                                                       {"1500", "Afternoon drive", "3-7 PM"},
                                                       {"1830", "Evening news", "6:30-7 PM"},
                                                       {"2000", "Prime time", "8-11 PM"}}};

// Index 0 gives "0001" without a letter and "K001" with the letter K. A letter leaves three
// digits, so such a count must stay below 1000.
Text<4> Code(std::string_view letter, int index) {
  return Text<4>(letter.empty() ? ZeroFilled(index + 1, 4)
                                : Concat(letter, ZeroFilled(index + 1, 3)));
}

/// Day 0 is Monday 1 January.
DateField DayOfYear(int day) {
  // Compact dates are year, month, day: day 7 is "240108". A multiple of 7 is therefore a Monday.
  return DateField::FromCompact(AddDays(Concat(BusinessYear, "0101"), day));
}

class AgencyMaker {
 public:
  void AddMasters() {
    for (int client = 0; client < ClientCount; ++client) AddClient(client);
    for (int station = 0; station < StationCount; ++station) AddVendor(Code("K", station));
    for (int publisher = 0; publisher < PublisherCount; ++publisher) {
      const Text<4> vendor = Code("P", publisher);
      AddVendor(vendor);
      // Every publisher gets both publications, so whichever pair a reservation draws is on file.
      for (const std::string_view code : Publications) {
        Add(PublicationRecord{vendor, Text<4>(code), Text<25>(Concat("Courier ", vendor, code))});
      }
    }
  }

  void AddContract(int number) {
    ContractTextRecord contract{.ClientCode = AnyClient(), .VendorCode = Any("K", StationCount)};
    contract.ContractNumber = ZeroFilled(number, 5);
    contract.MediaType = AnyOf(BroadcastMedia);
    SetSubject(contract);
    contract.GeneralInstructions[0] = "No make-goods without our approval.";
    contract.PostFlag.Set(false);
    contract.CancelFlag.Set(false);
    contract.PrintRequestFlag.Set(true);
    contract.BillWhen = "B";
    contract.ClientDiscountDays = " 5";
    Add(contract);
    // A line starts in week 44 at the latest and runs seven weeks at most, so it ends by day 7 *
    // 51 - 1 = 356, within the business year. Raising either limit can push lines into the next
    // year.
    const int firstWeek = Below(44);
    for (const Daypart& daypart : Dayparts) AddBuyLine(contract, daypart, firstWeek + Below(2));
  }

  void AddReservation(int number) {
    ReservationTextRecord terms;
    // Items in braces are evaluated from left to right, so these draws come in a fixed order. The
    // arguments of a plain function call have no such guarantee.
    terms.Reservation = {AnyClient(), Text<12>(AnyOf(PrintMedia)), Any("P", PublisherCount),
                         Text<4>(AnyOf(Publications)), Text<5>(ZeroFilled(number, 5))};
    SetSubject(terms);
    terms.OrderType = Below(10) == 0 ? "2" : "1";
    terms.Commission = "15.00";
    Add(terms);
    // The week runs on through both orders. From week 41, the highest, the orders are dated in
    // weeks 41 and 46 and their insertions fall in weeks 42 to 46 and 47 to 51, the last on day
    // 357.
    int week = Below(42);
    for (int i = 0; i < OrdersPerReservation; ++i) {
      OrderControlRecord order{.Reservation = terms.Reservation, .OrderDate = DayOfYear(7 * week)};
      // Reservation 3 gets orders 6 and 5, the earlier-dated one with the higher number. No two
      // reservations share a number.
      order.InsertionOrderNumber = ZeroFilled(number * OrdersPerReservation - i, 5);
      order.PostFlag.Set(true);
      order.CancelFlag.Set(false);
      order.PrintRequestFlag.Set(false);
      Add(order);
      for (int line = 0; line < LinesPerOrder; ++line) AddInsertion(order, ++week);
    }
  }

  void Store(const std::filesystem::path& directory) const {
    for (const auto& [name, records] : files_) {
      if (OpenKeyedFile(directory, name)->Load(records)) {
        throw std::logic_error(Concat("Two records of ", name, " have the same number."));
      }
    }
  }

 private:
  void AddClient(int index) {
    const Text<4> client = Code("", index);
    Add(ClientRecord{client, Text<32>(Concat("Client ", client))});
    // Each client gets all four media, so any medium drawn for an order has its billing terms.
    for (const auto& media : {BroadcastMedia, PrintMedia}) {
      for (const std::string_view name : media) {
        MediaTypeRecord type{client, Text<12>(name), Text<44>(name)};
        type.BillingMethodCode = std::string_view("NGCBRO").substr(Below(6), 1);
        type.MediaTypePercent = "17.65";
        Add(type);
      }
    }
    for (int i = 0; i < CodesPerClient; ++i) {
      Add(CampaignRecord{client, Code("C", i), Text<32>("Season opener")}, CampaignFileName);
      Add(ProductRecord{client, Code("R", i), Text<32>("House brand")}, ProductFileName);
    }
  }

  void AddVendor(const Text<4>& code) {
    VendorRecord vendor{code, Text<25>(Concat("Vendor ", code)), Text<25>("5 Front Street")};
    vendor.VendorAddress3 = "Port Alder, OR 97400";
    vendor.VendorDiscountPercent = Below(2) == 0 ? " 2.00" : " 0.00";
    vendor.VendorDiscountDays = " 10";
    vendor.VendorDueDays = " 30";
    vendor.VendorCommissionPercent = "15.00";
    Add(vendor);
  }

  /// One order in four is billed in detail.
  template <class Terms>
  void SetSubject(Terms& terms) {
    // Every client has the same codes, C001 to C006 and R001 to R006, so a draw fits whichever
    // client the terms name.
    terms.CampaignCode = Any("C", CodesPerClient);
    terms.ProductCode = Any("R", CodesPerClient);
    terms.Market = "Port Alder";
    terms.DetailLevel = Below(4) == 0 ? "D" : "S";
  }

  void AddBuyLine(const ContractTextRecord& contract, const Daypart& daypart, int firstWeek) {
    // Two to seven whole weeks, Monday to Sunday: two weeks from week 3 are days 21 to 34.
    const int weeks = 2 + Below(6);
    BuyLineRecord line{.ContractNumber = contract.ContractNumber,
                       .StartDate = DayOfYear(7 * firstWeek),
                       .EndDate = DayOfYear(7 * (firstWeek + weeks) - 1),
                       .ClientCode = contract.ClientCode,
                       .MediaType = contract.MediaType,
                       .VendorCode = contract.VendorCode};
    line.StartTime = daypart.start;
    line.ProgramDaypartStation = daypart.name;
    line.TimePeriod = daypart.period;
    line.SpotLength = ":30";
    line.SpotRate.SetRightAligned(AnyRate());
    // Two spots on each of five days make the ten per week set below; change them together.
    std::fill_n(line.SpotsPerDay.begin(), 5, Text<2>("2"));
    line.SpotsPerWeek.SetRightAligned("10");
    line.WeekCount = std::to_string(weeks);
    for (int week = 0; week < weeks; ++week) {
      // The first week always runs, so no line is without spots; each later one is skipped one
      // time in eight. Skipped weeks still get their date.
      line.WeekFlags[week].Set(week == 0 || Below(8) != 0);
      line.WeekDates[week] = DayOfYear(7 * (firstWeek + week)).Compact();
    }
    line.RotationInstructions[0] = "WARM-30A 100%";
    Add(line);
  }

  void AddInsertion(const OrderControlRecord& order, int week) {
    const DateField date = DayOfYear(7 * week);
    InsertionRecord insertion{.Reservation = order.Reservation,
                              .InsertionDate = date,
                              .BillingMonth = date.Month,
                              .BillingYear = date.Year,
                              .ClientDiscountDate = date,
                              .InsertionOrderNumber = order.InsertionOrderNumber};
    insertion.AdNumber = "A-100";
    insertion.AdCaption = "The season begins here";
    insertion.Space.SpaceCode = "HP";
    insertion.ColorCode = "4C";
    insertion.Times.SetRightAligned("1");
    insertion.UnitRate.SetRightAligned(AnyRate());
    Add(insertion);
  }

  // The map keeps only a view of the name, so the text behind it must outlive the maker.
  template <class Record>
  void Add(const Record& record, std::string_view name = Record::FileName) {
    files_[name].emplace_back(ImageOf(record));
  }

  // Gives 0 to limit - 1; the limit must not be 0. The standard fixes the engine's numbers but not
  // those of its distributions, so the plain remainder draws alike with every library.
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }
  Text<4> Any(std::string_view letter, int count) { return Code(letter, Below(count)); }
  // One draw in five goes straight to the largest client, who also gets a sixteenth of the rest:
  // 0.2 + 0.8 / 16 = 0.25.
  Text<4> AnyClient() { return Below(5) == 0 ? Text<4>(LargestClient) : Any("", ClientCount); }
  std::string_view AnyOf(std::span<const std::string_view> texts) {
    return texts[Below(texts.size())];
  }
  std::string AnyRate() { return std::to_string(20 + Below(900)) + ".50"; }

  // Starts from the default seed in each maker. Adding, dropping or moving a single draw changes
  // the records drawn after it.
  std::mt19937 random_;
  std::map<std::string_view, std::vector<std::string>> files_;
};

}  // namespace

void MakeLargeAgency(const std::filesystem::path& directory, int contractCount) {
  InitDataDirectory(directory);
  for (const auto name : {OrderLayoutRecord::FileName, SpaceCodeFileName, ColorCodeFileName}) {
    // The path is fixed when the bench is built, so the source tree must still be there when it
    // runs.
    std::ifstream sample(Concat(SOURCE_DIRECTORY "/sample/", name, ".txt"));
    LoadRecords(*OpenKeyedFile(directory, name), sample);
  }
  AgencyMaker maker;
  maker.AddMasters();
  for (int number = 1; number <= contractCount; ++number) {
    maker.AddContract(number);
    // Every second contract brings a reservation with two orders, so an even count of contracts
    // gives as many orders: contract 4 brings reservation 2 with orders 3 and 4.
    if (number % OrdersPerReservation == 0) maker.AddReservation(number / OrdersPerReservation);
  }
  maker.Store(directory);
}

}  // namespace mo::bench
