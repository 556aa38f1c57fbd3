#pragma once

#include "base/record.h"

namespace mo {

/// The page layout and the numbering counter of one kind of printed order.
struct OrderLayoutRecord {
  static constexpr std::string_view FileName = "MOPARAMS";
  static constexpr std::string_view BroadcastOrder = "BCO";
  static constexpr std::string_view SpaceReservation = "PRS";
  static constexpr std::string_view InsertionOrder = "PRO";

  Text<3> LayoutKey;
  Text<2> LinesPerPage;
  Text<2> FirstLine;
  Text<2> LastLine;
  Text<2> CompanyLine;  // 0: not printed
  Text<2> TitleLine;    // 0: not printed
  Text<2> NameLine;
  Text<2> HeadingLine;
  std::array<Text<50>, 5> CompanyText;
  std::array<Text<30>, 3> TitleText;
  std::array<Text<79>, 3> HeadingText;
  Text<5> NextNumber;
  Text<2> FooterLine;  // blank: not printed
  std::array<Text<79>, 2> FooterText;
};
static_assert(sizeof(OrderLayoutRecord) == 759);

/// A station or publisher. The file belongs to accounts payable and is only read here.
struct VendorRecord {
  static constexpr std::string_view FileName = "ADVENDOR";

  Text<4> VendorCode;
  Text<25> VendorName;
  Text<25> VendorAddress1;
  Text<25> VendorAddress2;
  Text<30> VendorAddress3;
  Text<5> VendorDiscountPercent;
  Text<3> VendorDiscountDays;
  Text<3> VendorDueDays;
  Text<5> VendorCommissionPercent;

  void MarkNotFound() { VendorName = NotInFileText; }
};
static_assert(sizeof(VendorRecord) == 125);

struct PublicationRecord {
  static constexpr std::string_view FileName = "MOPUBL";

  Text<4> VendorCode;
  Text<4> PublicationCode;
  Text<25> PublicationName;
  Text<25> PublicationAddress1;
  Text<25> PublicationAddress2;
  Text<30> PublicationAddress3;
  Text<32> PublicationAttention;
  Text<10> Circulation;
  Flag StandardAdUnits;

  void MarkNotFound() { PublicationName = NotInFileText; }
};
static_assert(sizeof(PublicationRecord) == 156);

struct DaypartRecord {
  static constexpr std::string_view FileName = "MODAYPRT";

  Text<4> DaypartCode;
  Text<30> DaypartDescription;
  Text<20> TimePeriod;
};
static_assert(sizeof(DaypartRecord) == 54);

/// A space code or a colour code.
struct CodeRecord {
  Text<2> Code;
  Text<25> CodeDescription;

  void MarkNotFound() { CodeDescription = NotInFileText; }
};
static_assert(sizeof(CodeRecord) == 27);

inline constexpr std::string_view SpaceCodeFileName = "MOSPACE";
inline constexpr std::string_view ColorCodeFileName = "MOCOLORS";

}  // namespace mo
