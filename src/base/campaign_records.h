#pragma once

#include "base/record.h"

namespace mo {

/// A campaign or a product of a client. The two files have the same layout.
struct ClientCodeRecord {
  Text<4> ClientCode;
  Text<4> Code;
  Text<32> Description;
};
static_assert(sizeof(ClientCodeRecord) == 40);

using CampaignRecord = ClientCodeRecord;
using ProductRecord = ClientCodeRecord;

inline constexpr std::string_view CampaignFileName = "MOCAMP";
inline constexpr std::string_view ProductFileName = "MOPROD";

}  // namespace mo
