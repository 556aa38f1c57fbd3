#pragma once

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
  RecordBuilder(const Context& context, PostingFiles& files, const Order& order)
      : context_(context), files_(files), order_(order) {}

  /// Due the vendor's due days after the end of the calendar month.
  PayableOrderRecord NewPayable(std::string_view month, std::string_view amount) const;
  void AddToPayable(PayableOrderRecord& record, std::string_view amount) const;

  /// A record without description and amounts.
  MediaBillingRecord NewBilling(std::string_view month, int64_t sequence,
                                std::string_view billMonth, BillingStyle style) const;

  /// The campaign, the product and the market in lines 1 to 3, each blank where there is none.
  DescriptionLines SubjectLines(const Text<4>& campaignCode, const Text<4>& productCode,
                                std::string_view market) const;

 private:
  void Stamp(DateField& date, TimeField& time) const;
  std::string CodeLine(std::string_view caption, File<ClientCodeRecord>& file,
                       const Text<4>& code) const;

  const Context& context_;
  PostingFiles& files_;
  const Order& order_;
};

/// The last day of the calendar month YYMM, moved by that many days.
DateField MonthEndPlus(std::string_view month, int64_t days);

}  // namespace mo
