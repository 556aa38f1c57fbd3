#pragma once

#include <cstdint>

#include "arithmetic/decimal.h"
#include "base/broadcast_records.h"
#include "base/campaign_records.h"
#include "base/data_file.h"
#include "buyentry/records.h"
#include "codefiles/records.h"
#include "orderprint/order_paper.h"

namespace mo {

/// The files from which broadcast orders are printed.
struct OrderFiles {
  explicit OrderFiles(Context& context)
      : contracts(context),
        buyLines(context),
        layouts(context),
        vendors(context),
        clients(context),
        campaigns(context, CampaignFileName),
        products(context, ProductFileName) {}

  FileList All() {
    return FileList(contracts, buyLines, layouts, vendors, clients, campaigns, products);
  }

  File<ContractTextRecord> contracts;
  File<BuyLineRecord> buyLines;
  File<OrderLayoutRecord> layouts;
  File<VendorRecord> vendors;
  File<ClientRecord> clients;
  File<CampaignRecord> campaigns;
  File<ProductRecord> products;
};

/// What a number of printed orders come to.
struct OrderTotals {
  int64_t OrdersPrinted = 0;
  int64_t BuyLinesPrinted = 0;
  DecimalString TotalNet = "0.00";
  DecimalString TotalGross = "0.00";
};

/// Tells one state of a contract's buy lines from another.
using LinesDigest = size_t;

/// Prints the contract that is in the buffer of `files.contracts`, from a new page on, and adds it
/// to the totals. It changes no file. Throws `Error::Overflow` rather than print a wrong amount.
LinesDigest PrintOrder(const Context& context, OrderFiles& files, OrderPaper& paper,
                       OrderTotals& totals);

/// The lines of that contract as they are on file now.
LinesDigest DigestOfStoredLines(OrderFiles& files);

}  // namespace mo
