#pragma once

#include "base/record.h"

namespace mo {

inline constexpr int WeeksPerBuy = 52;

/// One buy line of a contract: what runs when, how often and at which rate.
struct BuyLineRecord {
  static constexpr std::string_view FileName = "MOSPOT";
  static constexpr int ByClient = 1;

  Text<5> ContractNumber;
  DateField StartDate;
  DateField EndDate;
  Text<4> ClientCode;
  Text<12> MediaType;
  Text<4> VendorCode;
  Text<4> StartTime;  // HHMM, derived from the time period
  Text<30> ProgramDaypartStation;
  Text<20> TimePeriod;
  Text<6> SpotLength;
  Text<11> SpotRate;
  std::array<Text<2>, 7> SpotsPerDay;  // from Monday; "R" where the weekly number was typed
  Text<4> SpotsPerWeek;
  std::array<Flag, WeeksPerBuy> WeekFlags;
  Text<2> WeekCount;
  std::array<Text<6>, WeeksPerBuy> WeekDates;  // the Mondays, as YYMMDD
  Text<4> DaypartCode;
  Text<32> Attention;
  std::array<Text<20>, 3> RotationInstructions;
};
static_assert(sizeof(BuyLineRecord) == 588);

/// The header, the texts and the processing marks of a contract, which is one broadcast order.
struct ContractTextRecord {
  static constexpr std::string_view FileName = "MOBCTEXT";

  Text<5> ContractNumber;
  Text<4> ClientCode;
  Text<12> MediaType;
  Text<4> VendorCode;
  Text<4> CampaignCode;
  Text<32> Market;
  Text<4> ProductCode;
  Text<1> DetailLevel;  // "S" summary, "D" detail
  std::array<Text<69>, 9> GeneralInstructions;
  DateField PrintedDate;
  Flag PostFlag;
  Text<1> CurrentRevision;
  Flag CancelFlag;
  Text<3> PostedBillingCount;
  Flag PrintRequestFlag;
  Text<1> BillWhen;  // "B" in the broadcast month, "P" in the month before
  Text<2> ClientDiscountDays;
  Text<1> ReplacesRevision;
  Text<32> Attention;
};
static_assert(sizeof(ContractTextRecord) == 736);

}  // namespace mo
