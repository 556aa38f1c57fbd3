#pragma once

#include "base/broadcast_records.h"
#include "frame/form_definition.h"

namespace mo {

/// The fields of the buy form that its rules refer to, besides the first four.
enum BuyField {
  AttentionField = 5,
  DaypartField,
  ProgramField,
  TimePeriodField,
  SpotRateField = 10,
  MondayField,
  SundayField = 17,
  StartMonthField,
  StartYearField = 20,
  EndMonthField,
  EndDayField,
  EndYearField,
  SpotsPerWeekField,
  FirstWeekField,
  LastWeekField = 76,
  BuyCampaignField,
  BuyProductField = 79,
  BuyDetailLevelField = 82,
  BillWhenField,
  BuyCancelField = 85,
  BuyRevisionField,
  BuyReplacesField,
};

FormDefinition BuyForm(BuyLineRecord& line, ContractTextRecord& contract,
                       Text<32>& campaignDescription, Text<32>& productDescription);

}  // namespace mo
