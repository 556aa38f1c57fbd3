#pragma once

#include <string>
#include <string_view>

#include "base/print_pattern.h"
#include "base/record.h"

// The progress panel of both steps of the insertion calendar.

namespace mo {

inline constexpr std::string_view InsertionPanelHeader =
    "                 CLIENT  MEDIA TYPE    VENDOR  PUBL    DATE                    ";

/// `codes` is a reservation key or a work record.
template <class Codes>
std::string InsertionStatusLine(const Codes& codes, const DateField& date, bool monthFirst) {
  return FormatPattern(
      R"(                  \  \   \          \   \  \   \  \   \   \-\\                 )",
      codes.ClientCode, codes.MediaType, codes.VendorCode, codes.PublicationCode,
      date.MonthAndDay(monthFirst), date.Year);
}

}  // namespace mo
