#pragma once

#include "base/broadcast_records.h"
#include "base/insertion_records.h"

// What a selection step leaves for its printing step, in the station's own work file.

namespace mo {

/// A selected buy line, with the campaign and product of its contract.
struct BroadcastWorkRecord {
  static constexpr std::string_view FileName = "MOBCA?";

  Text<4> SortKey1;
  Text<4> SortKey2;
  Text<2> EntryNumber;
  Text<5> ContractNumber;
  DateField StartDate;
  DateField EndDate;
  Text<4> ClientCode;
  Text<12> MediaType;
  Text<4> CampaignCode;
  Text<4> ProductCode;
  Text<4> VendorCode;
  Text<4> StartTime;
  Text<30> ProgramDaypartStation;
  Text<20> TimePeriod;
  Text<6> SpotLength;
  Text<11> SpotRate;
  std::array<Text<2>, 7> SpotsPerDay;
  Text<4> SpotsPerWeek;
  std::array<Flag, WeeksPerBuy> WeekFlags;
  Text<2> WeekCount;
  std::array<Text<6>, WeeksPerBuy> WeekDates;
  Text<3> Reserved;
};
static_assert(sizeof(BroadcastWorkRecord) == 513);

/// A selected insertion, with the campaign and product of its reservation.
struct InsertionWorkRecord {
  static constexpr std::string_view FileName = "MOICA?";

  Text<4> SortKey1;
  Text<4> SortKey2;
  Text<2> EntryNumber;
  Text<4> ClientCode;
  Text<12> MediaType;
  Text<4> VendorCode;
  Text<4> PublicationCode;
  Text<5> InsertionRunNumber;
  DateField InsertionDate;
  Text<4> CampaignCode;
  Text<4> ProductCode;
  Text<7> AdNumber;
  Text<50> AdCaption;
  SpaceParts Space;
  Text<2> ColorCode;
  Flag Bleed;
  Text<3> Times;
  Text<13> UnitRate;
  DateField ThruDate;
  Text<5> SpaceReservationNumber;
  DateField ClosingDate;
};
static_assert(sizeof(InsertionWorkRecord) == 158);

}  // namespace mo
