/*
 * Lays out the posting report line by line and hands it to one `ReportOutput`, which can hold an
 * order's lines back until they are released. The methods that print an order's lines first
 * reserve the room they need, which starts a new page when it is lacking, and then write. The
 * caller prints the first page heading itself, since a line count of 0 would not bring one about.
 * Counted messages add up over the whole run, and their number decides whether the operator gets a
 * closing screen.
 */
#include "posting/posting_report.h"

#include <algorithm>

#include "arithmetic/decimal.h"

namespace mo {
namespace {

using Label = PostingMessage::Label;

// A page may be filled to exactly 60 lines, so 51 are left below a heading that counts as 9.
constexpr int LinesPerPage = 60;
constexpr int HeadingLineCount = 9;

const PrintPattern MessagePrefix(R"(        \           \ )");
const PrintPattern PayablePattern(R"( \\  \                \  ########.##  \      \)");
const PrintPattern BillingPattern(
    R"( \\  \                \  ########.##             \\-\\   \      \ #######.##)");
const PrintPattern DescriptionPattern("     &");
constexpr std::string_view DeletedText = "*** RECORD DELETED *** ";
constexpr std::string_view BilledText = "*** ALREADY BILLED *** ";

/// What the client is charged.
DecimalString TotalOf(const MediaBillingRecord& record) {
  // The discount is no part of the total and has its own column. Net 100.00, percent 5.00,
  // commission 15.00 and reversal -15.00 give 105.00.
  return Sum(Sum(record.NetEntry.Amount, record.PercentAmount),
             Sum(record.CommissionEntry.Amount, record.ReversalEntry.Amount));
}

}  // namespace

PostingReport::PostingReport(Context& context, const PostingTexts& texts)
    : context_(context),
      texts_(texts),
      monthFirst_(context.parameters.MonthFirst()),
      heading_(texts.reportTitle, context.parameters.CompanyName),
      output_(context) {}

void PostingReport::PostingPageHeading() {
  const CommonBlock& common = context_.common;
  // The first code goes out only between pages. The last page gets it from `FinishPostingReport`.
  if (pageNumber_ > 0) output_.WriteCodeLine(common.CommonPrinterCodes.first);
  output_.WriteCodeLine(common.CommonPrinterCodes.second);
  // Date and time were set once at the start of the run, so all pages show the same ones.
  output_.WriteReportLine(
      heading_.Line1(common.CommonPostingDate, common.CommonPostingTime, ++pageNumber_));
  output_.WriteReportLine(heading_.line2);
  for (int i = 0; i < 3; ++i) output_.WriteReportLine();
  output_.WriteReportLine(texts_.columnHeader);
  output_.WriteReportLine(texts_.dashLine);
  lineCount_ = HeadingLineCount;
}

void PostingReport::PrintOrderLine(const Order& order) {
  // Kept without the revision, for messages whose label is the order reference. Such a message
  // must therefore follow the order's own line.
  orderReference_ = order.OrderReference;
  const std::string name = IsBlank(order.CurrentRevision)
                               ? order.OrderReference
                               : Concat(order.OrderReference, "-", order.CurrentRevision);
  ReserveReportLines(1);
  output_.WriteReportLine(FormatPattern(texts_.orderPattern, name,
                                        order.OrderDate.Shown(monthFirst_), order.ClientCode,
                                        order.MediaType, order.VendorCode, order.PublicationCode));
}

void PostingReport::PrintMessage(const PostingMessage& message, const PatternValue& value) {
  // Both lines are reserved at once, so that a page break cannot part them. The message still
  // counts as one error, and the second line gets a blank label and no value.
  ReserveReportLines(message.secondLine.empty() ? 1 : 2);
  if (message.counted) ++errorCount_;
  WriteMessage(message, value);
  if (!message.secondLine.empty()) WriteMessage({.text = message.secondLine});
}

void PostingReport::PrintEndOfOrder() {
  ReserveReportLines(2);
  WriteMessage(EndOfOrder);
  output_.WriteReportLine();
}

void PostingReport::PrintEmptyLine() {
  ReserveReportLines(1);
  output_.WriteReportLine();
}

void PostingReport::PrintPayableLine(const PayableOrderRecord& record) {
  ReserveReportLines(1);
  WriteRecordLine("", record);
}

void PostingReport::PrintBillingLines(const MediaBillingRecord& record) {
  // The same test decides how many lines are reserved and which are printed. If the two differed,
  // the line count would drift from the page.
  const auto hasText = [](std::string_view line) { return !IsBlank(line); };
  ReserveReportLines(1 + std::ranges::count_if(record.BillingDescription, hasText));
  WriteRecordLine("", record);
  for (const auto& line : record.BillingDescription) {
    if (hasText(line)) WriteInRecordColumns("", DescriptionPattern, {line});
  }
}

void PostingReport::PrintRemovedLine(const PayableOrderRecord& record) {
  ReserveReportLines(1);
  WriteRecordLine(DeletedText, record);
}

void PostingReport::PrintRemovedLine(const MediaBillingRecord& record) {
  ReserveReportLines(1);
  WriteRecordLine(DeletedText, record);
}

void PostingReport::PrintBilledLine(const MediaBillingRecord& record) {
  ReserveReportLines(1);
  WriteRecordLine(BilledText, record);
}

void PostingReport::FinishPostingReport(const PostingMessage& closing) {
  const PrinterCodes& codes = context_.common.CommonPrinterCodes;
  output_.WriteReportLine();
  // Written directly and not through `PrintMessage`, so the closing message never changes the
  // error count.
  WriteMessage(closing);
  output_.WriteCodeLine(codes.third + codes.first);
  if (errorCount_ > 0) ShowErrorCount();
}

void PostingReport::ReserveReportLines(int64_t count) {
  // At 58 lines, two more still fit. At 59 they do not: the heading sets the count back to 9, and
  // it becomes 11. The reservation has to come before the writing, or the heading would land below
  // the lines it belongs above.
  if (lineCount_ + count > LinesPerPage) PostingPageHeading();
  lineCount_ += count;
}

void PostingReport::WriteMessage(const PostingMessage& message, const PatternValue& value) {
  line_.clear();
  // A blank label still takes up the prefix columns, which keeps the texts aligned. Only
  // `NoPrefix` starts the text at the left margin.
  if (message.label != Label::NoPrefix) {
    MessagePrefix.Append(line_, {LabelText(message.label)});
  }
  AppendPattern(line_, message.text, {value});
  output_.WriteReportLine(line_);
}

void PostingReport::WriteRecordLine(std::string_view remark, const PayableOrderRecord& record) {
  WriteInRecordColumns(remark, PayablePattern,
                       {"AP", record.PayableReference, record.PayableAmount,
                        record.PayableDueDate.Shown(monthFirst_)});
}

// The month is printed before the year, so year 24 and month 03 show as 03-24. A blank discount
// month leaves the date column empty.
void PostingReport::WriteRecordLine(std::string_view remark, const MediaBillingRecord& record) {
  const DateField& date = record.DiscountDate;
  WriteInRecordColumns(
      remark, BillingPattern,
      {"MB", record.BillingReference, TotalOf(record), record.BillMonth, record.BillYear,
       IsBlank(date.Month) ? "" : date.Shown(monthFirst_), record.DiscountEntry.Amount});
}

/// The remark ends where the columns of the order end.
void PostingReport::WriteInRecordColumns(std::string_view remark, const PrintPattern& pattern,
                                         std::initializer_list<PatternValue> values) {
  // With an order pattern of 80 characters, a remark of 23 follows 57 blanks. A remark must not be
  // longer than the pattern, because the subtraction is unsigned and would wrap around.
  line_.assign(texts_.orderPattern.size() - remark.size(), ' ').append(remark);
  pattern.Append(line_, values);
  output_.WriteReportLine(line_);
}

std::string_view PostingReport::LabelText(Label label) const {
  switch (label) {
    case Label::Error:
      return "*** ERROR ***";
    case Label::Warning:
      return "** WARNING **";
    case Label::OrderReference:
      // This view points into the stored reference, so it has to be used before the next order
      // line replaces that.
      return orderReference_;
    default:
      return "";
  }
}

void PostingReport::ShowErrorCount() {
  constexpr std::string_view CountPattern =
      "### error(s) detected in posting.  Be sure to review the posting report.";
  constexpr std::string_view Prompt = "    Press <Esc> to continue....";
  Display& display = context_.display;
  display.ShowScreenHeader();
  display.Write({8, 1}, FormatPattern(CountPattern, errorCount_));
  display.Write({10, 1}, Prompt);
  display.screen.SetCursor(Position{10, 1 + static_cast<int>(Prompt.size())});
  display.Beep();
  // Comes before the wait, so that a key pressed earlier does not dismiss the message unread.
  display.FlushKeyboard();
  display.WaitEnterOrEsc();
  display.screen.SetCursor(std::nullopt);
}

}  // namespace mo
