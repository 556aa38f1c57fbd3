#pragma once

#include "base/record.h"

namespace mo {

/// What a report groups a client's orders by first.
enum class Sequence { MediaType, Campaign, Product };

inline Sequence SequenceOf(const Text<1>& code) {
  if (code == "M") return Sequence::MediaType;
  return code == "C" ? Sequence::Campaign : Sequence::Product;
}

/// Fills the sort keys of a work record from its campaign and product.
template <class WorkRecord>
void SetSortKeys(WorkRecord& work, Sequence sequence) {
  if (sequence == Sequence::MediaType) return;
  const bool campaignFirst = sequence == Sequence::Campaign;
  work.SortKey1 = campaignFirst ? work.CampaignCode : work.ProductCode;
  work.SortKey2 = campaignFirst ? work.ProductCode : work.CampaignCode;
}

}  // namespace mo
