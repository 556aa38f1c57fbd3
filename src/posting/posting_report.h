#pragma once

#include <string>
#include <string_view>

#include "base/print_pattern.h"
#include "calendars/page_heading.h"
#include "posting/order.h"
#include "posting/posting_texts.h"
#include "posting/records.h"
#include "posting/report_output.h"

namespace mo {

/// The pages and lines of the report of one posting run. Every line may throw `RunAbandoned`.
class PostingReport {
 public:
  /// Opens the outputs and prints nothing yet.
  PostingReport(Context& context, const PostingTexts& texts);

  void PostingPageHeading();

  /// Begins the block of an order.
  void PrintOrderLine(const Order& order);
  /// The lines of an order wait in memory from here to `PrintOrderBlock`, while its records are
  /// written. Those of an order that is cut short are never printed.
  void HoldOrderBlock() { output_.HoldLines(); }
  void PrintOrderBlock() { output_.ReleaseHeldLines(); }
  /// `value` fills the message's field, if it has one.
  void PrintMessage(const PostingMessage& message, const PatternValue& value = "");
  void PrintEndOfOrder();
  void PrintEmptyLine();

  // Records that have been added.
  void PrintPayableLine(const PayableOrderRecord& record);
  void PrintBillingLines(const MediaBillingRecord& record);

  // Records of an earlier posting.
  void PrintRemovedLine(const PayableOrderRecord& record);
  void PrintRemovedLine(const MediaBillingRecord& record);
  void PrintBilledLine(const MediaBillingRecord& record);

  /// The closing lines; then, if there were errors, their number on the screen until Enter or Esc.
  void FinishPostingReport(const PostingMessage& closing);

 private:
  /// Starts a new page unless that many lines still fit on this one.
  void ReserveReportLines(int64_t count);
  void WriteMessage(const PostingMessage& message, const PatternValue& value = "");
  void WriteRecordLine(std::string_view remark, const PayableOrderRecord& record);
  void WriteRecordLine(std::string_view remark, const MediaBillingRecord& record);
  void WriteInRecordColumns(std::string_view remark, const PrintPattern& pattern,
                            std::initializer_list<PatternValue> values);
  std::string_view LabelText(PostingMessage::Label label) const;
  void ShowErrorCount();

  Context& context_;
  const PostingTexts& texts_;
  const bool monthFirst_;
  const PageHeadingLines heading_;
  ReportOutput output_;
  std::string orderReference_;
  std::string line_;
  int64_t pageNumber_ = 0;
  int64_t lineCount_ = 0;
  int64_t errorCount_ = 0;
};

}  // namespace mo
