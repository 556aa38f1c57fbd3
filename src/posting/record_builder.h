#pragma once

#include <optional>

#include "posting/descriptions.h"
#include "posting/order.h"
#include "posting/posting_files.h"

namespace mo {

enum class BillingStyle { Summary, Detail };

inline BillingStyle BillingStyleOf(const Text<1>& detailLevel) {
  return detailLevel == "S" ? BillingStyle::Summary : BillingStyle::Detail;
}

/// Builds the records of one order as far as both runs build them alike. A month is YYMM.
class RecordBuilder {
 public:
  /// The codes are those of the order's campaign and product, either of them blank.
  RecordBuilder(const Context& context, PostingFiles& files, const Order& order,
                const Text<4>& campaignCode, const Text<4>& productCode)
      : context_(context),
        files_(files),
        order_(order),
        campaignCode_(campaignCode),
        productCode_(productCode) {}

  /// Due the vendor's due days after the end of the calendar month.
  PayableOrderRecord NewPayable(std::string_view month, std::string_view amount) const;
  void AddToPayable(PayableOrderRecord& record, std::string_view amount) const;

  /// A record without description and amounts.
  MediaBillingRecord NewBilling(std::string_view month, int64_t sequence,
                                std::string_view billMonth, BillingStyle style) const;

  /// The campaign, the product and the market in lines 1 to 3, each blank where there is none.
  /// The campaign and the product are read at the first call, once for the order.
  DescriptionLines SubjectLines(std::string_view market);

 private:
  void Stamp(DateField& date, TimeField& time) const;
  std::string CodeLine(std::string_view caption, File<ClientCodeRecord>& file,
                       const Text<4>& code) const;

  const Context& context_;
  PostingFiles& files_;
  const Order& order_;
  const Text<4> campaignCode_;
  const Text<4> productCode_;
  std::optional<DescriptionLines> codeLines_;  // the campaign and the product
};

/// The last day of the calendar month YYMM, moved by that many days.
DateField MonthEndPlus(std::string_view month, int64_t days);

}  // namespace mo
