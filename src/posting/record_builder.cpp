/*
 * Fills in the payable and billing records of one order from the order itself, the vendor in the
 * file buffer and the run's common settings. Nothing is written to a file here; the caller
 * completes the records and adds them. The vendor must have been read before a payable is built.
 */
#include "posting/record_builder.h"

#include "arithmetic/dates.h"
#include "posting/billing_amounts.h"

namespace mo {

PayableOrderRecord RecordBuilder::NewPayable(std::string_view month,
                                             std::string_view amount) const {
  PayableOrderRecord record;
  record.VendorCode = order_.VendorCode;
  record.PayableVendorName = files_.vendors->VendorName;
  record.PayableReference = order_.PayableReference(month);
  record.PayableOrderDate = order_.OrderDate;
  record.PayableDueDate = MonthEndPlus(month, WholeNumber(files_.vendors->VendorDueDays));
  record.ClientCode = order_.ClientCode;
  record.PayableSource = "M";
  // A new record takes its first amount the same way as later ones, which also sets its entry date
  // and time.
  AddToPayable(record, amount);
  return record;
}

void RecordBuilder::AddToPayable(PayableOrderRecord& record, std::string_view amount) const {
  StoreAmount(record.PayableAmount, Sum(record.PayableAmount, amount));
  // The entry time is thus that of the latest addition.
  Stamp(record.PayableEntryDate, record.PayableEntryTime);
}

MediaBillingRecord RecordBuilder::NewBilling(std::string_view month, int64_t sequence,
                                             std::string_view billMonth, BillingStyle style) const {
  // The first character is the source and the second the status.
  const Text<2> sourceAndStatus(context_.common.CommonReportOptions);
  MediaBillingRecord record;
  record.ClientCode = order_.ClientCode;
  record.MediaType = order_.MediaType;
  Stamp(record.BillingEntryDate, record.BillingEntryTime);
  // "2403" becomes year 24 and month 03. This month may differ from the one in the reference.
  record.BillYear = billMonth.substr(0, 2);
  record.BillMonth = billMonth.substr(2);
  record.BillingReference = order_.BillingReference(month, sequence);
  record.BillingSource = sourceAndStatus.View().substr(0, 1);
  record.BillingStatus = sourceAndStatus.View().substr(1);
  record.BillingStyle = style == BillingStyle::Summary ? "S" : "D";
  return record;
}

DescriptionLines RecordBuilder::SubjectLines(std::string_view market) {
  // Blank results are kept too, so a missing campaign or product is not looked up again.
  if (!codeLines_) {
    codeLines_.emplace();
    (*codeLines_)[0] = CodeLine("Campaign: ", files_.campaigns, campaignCode_);
    (*codeLines_)[1] = CodeLine("Product:  ", files_.products, productCode_);
  }
  // The market goes into a copy, so it cannot carry over to the next call.
  DescriptionLines lines = *codeLines_;
  if (!IsBlank(market)) lines[2] = Concat("Market:   ", market);
  return lines;
}

void RecordBuilder::Stamp(DateField& date, TimeField& time) const {
  // One clock reading serves both fields, so they agree even around midnight.
  const LocalTime now = context_.platform.clock.Now();
  date = DateOf(now);
  time.Hour = ZeroFilled(now.hour, 2);
  time.Minute = ZeroFilled(now.minute, 2);
}

std::string RecordBuilder::CodeLine(std::string_view caption, File<ClientCodeRecord>& file,
                                    const Text<4>& code) const {
  // A blank code is not looked up, and a code without a record gives an empty line, not an error.
  if (IsBlank(code)) return "";
  file->ClientCode = order_.ClientCode;
  file->Code = code;
  return file.ReadKey() ? Concat(caption, file->Description) : "";
}

DateField MonthEndPlus(std::string_view month, int64_t days) {
  // "2404" and 30 days give 30 May.
  return DateField::FromCompact(AddDays(LastDayOfMonth(YearMonth::Of(month)), days));
}

}  // namespace mo
