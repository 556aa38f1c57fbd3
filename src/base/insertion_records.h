#pragma once

#include "base/record.h"

namespace mo {

/// What all the records of one space reservation begin with.
struct ReservationKey {
  Text<4> ClientCode;
  Text<12> MediaType;
  Text<4> VendorCode;
  Text<4> PublicationCode;
  Text<5> SpaceReservationNumber;

  bool operator==(const ReservationKey&) const = default;
};

/// The space bought: either a code, or a size.
struct SpaceParts {
  Text<2> SpaceCode;
  Text<2> Columns;
  Text<7> Depth;
  Text<1> Unit;  // "I" inches, "L" lines
};

/// One run of an advertisement in a publication.
struct InsertionRecord {
  static constexpr std::string_view FileName = "MOINSERT";
  static constexpr int ByOrder = 1;  // the reservation key, then the order number
  static constexpr int ByClient = 2;

  ReservationKey Reservation;
  DateField InsertionDate;  // day 00 is the whole month
  DateField ThruDate;
  DateField ClosingDate;
  Text<2> BillingMonth;
  Text<2> BillingYear;
  Text<7> AdNumber;
  Text<50> AdCaption;
  SpaceParts Space;
  Text<2> ColorCode;
  Flag Bleed;
  Text<45> Position;
  Text<3> Times;
  Text<13> UnitRate;
  DateField ClientDiscountDate;
  Text<5> InsertionOrderNumber;
  Flag ListFlag;
};
static_assert(sizeof(InsertionRecord) == 196);

/// The terms and texts that hold for all insertions of a space reservation.
struct ReservationTextRecord {
  static constexpr std::string_view FileName = "MOPRTEXT";
  static constexpr int ByReservationNumber = 1;

  ReservationKey Reservation;
  DateField BudgetFrom;
  DateField BudgetTo;
  Text<10> DiscountLevel;
  Text<5> InsertionsPlanned;
  Text<15> Edition;
  Text<15> RateCard;
  Text<4> CampaignCode;
  Text<32> Market;
  Text<4> ProductCode;
  // What the posting writes: "1" A/P and Media Billing records, "2" Media Billing records without
  // the net and no A/P record, "3" none.
  Text<1> OrderType;
  Text<1> DetailLevel;  // "S" summary, "D" detail
  std::array<Text<69>, 6> Instructions;
  Text<2> Reserved;
  Text<5> Commission;
};
static_assert(sizeof(ReservationTextRecord) == 549);

/// The processing marks of one insertion order.
struct OrderControlRecord {
  static constexpr std::string_view FileName = "MOIOCTRL";
  static constexpr int ByOrderNumber = 1;

  ReservationKey Reservation;
  Text<5> InsertionOrderNumber;
  DateField OrderDate;
  Flag PostFlag;
  Text<1> ReplacesRevision;
  Flag CancelFlag;
  Text<3> PostedBillingCount;
  Flag PrintRequestFlag;
  Text<1> CurrentRevision;
};
static_assert(sizeof(OrderControlRecord) == 48);

}  // namespace mo
