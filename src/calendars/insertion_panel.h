#pragma once

#include <string_view>

#include "base/record.h"
#include "orderprint/print_control.h"

// The progress panel of both steps of the insertion calendar.

namespace mo {

inline constexpr std::string_view InsertionPanelHeader =
    "                 CLIENT  MEDIA TYPE    VENDOR  PUBL    DATE                    ";
inline const PrintPattern InsertionCounterPattern{
    R"(                  \  \   \          \   \  \   \  \   \   \-\\                 )"};

/// Shows the panel's counter line. `codes` is a reservation key or a work record.
template <class Codes>
void ShowInsertionCounterLine(Display& display, const Codes& codes, const DateField& date,
                              bool monthFirst) {
  ShowCounterLine<InsertionCounterPattern>(display, codes.ClientCode, codes.MediaType,
                                           codes.VendorCode, codes.PublicationCode,
                                           Text<5>(date.MonthAndDay(monthFirst)), date.Year);
}

}  // namespace mo
