#pragma once

#include "base/insertion_records.h"
#include "frame/form_definition.h"

namespace mo {

/// The fields of the insertion form that its rules refer to, besides the first four.
enum InsertionField {
  PublicationField = 5,
  InsertionYearField = 8,
  ThruYearField = 11,
  ClosingYearField = 14,
  BillingMonthField = 16,
  BillingYearField,
  SpaceField = 20,
  ColorField,
  UnitRateField = 25,
  OrderNumberField = 29,
  OrderCancelField,
  OrderRevisionField,
  OrderReplacesField,
  ReservationCampaignField = 43,
  ReservationProductField = 46,
  OrderTypeField = 48,
  ReservationDetailLevelField,
};

/// What the fields of the form lie over.
struct InsertionFormValues {
  InsertionRecord& insertion;
  Text<12>& spaceText;
  OrderControlRecord& order;
  ReservationTextRecord& text;
  Text<32>& campaignDescription;
  Text<32>& productDescription;
};

FormDefinition InsertionForm(const InsertionFormValues& values);

}  // namespace mo
