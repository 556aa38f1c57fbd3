#pragma once

#include "base/campaign_records.h"
#include "base/data_file.h"
#include "codefiles/records.h"
#include "posting/records.h"

namespace mo {

/// The keyed files that both posting runs use. While an order's records are built, its media type
/// and its vendor are in their buffers.
struct PostingFiles {
  explicit PostingFiles(Context& context)
      : billing(context),
        payables(context),
        mediaTypes(context),
        vendors(context),
        campaigns(context, CampaignFileName),
        products(context, ProductFileName) {}

  File<MediaBillingRecord> billing;
  File<PayableOrderRecord> payables;
  File<MediaTypeRecord> mediaTypes;
  File<VendorRecord> vendors;
  File<CampaignRecord> campaigns;
  File<ProductRecord> products;
};

}  // namespace mo
