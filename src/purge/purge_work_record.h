#pragma once

#include "base/record.h"

namespace mo {

/// A campaign or product that a kept order still names.
struct PurgeWorkRecord {
  static constexpr std::string_view FileName = "MOCP?";

  Text<1> Type;  // "C" campaign, "P" product
  Text<4> ClientCode;
  Text<4> Code;
};
static_assert(sizeof(PurgeWorkRecord) == 9);

}  // namespace mo
