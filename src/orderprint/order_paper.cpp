/*
 * Places each part of a page by padding with empty lines down to the line number that the layout
 * record gives for it. `PrintText` alone moves the count on, while printer codes go to the stream
 * uncounted. `BeginPage` has to come first on a page, as it sets the count back to 1.
 */
#include "orderprint/order_paper.h"

#include "base/number_text.h"

namespace mo {
namespace {

constexpr size_t PageWidth = 80;

}  // namespace

OrderPaper::OrderPaper(PrintStream& stream, const PrinterCodes& codes,
                       const OrderLayoutRecord& layout)
    : stream_(stream), codes_(codes), layout_(layout), lastLineNo_(WholeNumber(layout.LastLine)) {}

template <class Texts>
void OrderPaper::PrintCenteredLines(std::string_view firstLine, const Texts& texts) {
  const int64_t line = WholeNumber(firstLine);
  if (line == 0) return;
  PadToLine(line);
  for (const auto& text : texts) CenterLine(text);
}

void OrderPaper::BeginPage() {
  // No page stands before the first one, so the first code goes out only from the second page on.
  if (++pagesPrinted_ > 1) stream_.WriteCode(codes_.first);
  stream_.WriteCode(codes_.third);
  pageLine_ = 1;
  PadToLine(WholeNumber(layout_.FirstLine));
  PrintCenteredLines(layout_.CompanyLine, layout_.CompanyText);
  PrintCenteredLines(layout_.TitleLine, layout_.TitleText);
  PadToLine(WholeNumber(layout_.NameLine));
}

void OrderPaper::PrintText(std::string_view text) {
  stream_.WriteLine(text);
  ++pageLine_;
}

void OrderPaper::PadToHeadingLine() {
  PadToLine(WholeNumber(layout_.HeadingLine));
}

void OrderPaper::PrintHeadingLines() {
  for (const auto& text : layout_.HeadingText) PrintText(text);
}

// Only the first text that is not blank is padded for: with `FooterLine` 60 it stands on 60, and
// the next follows on 61.
void OrderPaper::PrintFooterLines() {
  if (IsBlank(layout_.FooterLine)) return;
  for (const auto& text : layout_.FooterText) {
    if (IsBlank(text)) continue;
    PadToLine(WholeNumber(layout_.FooterLine));
    PrintText(text);
  }
}

// A line already reached or passed prints nothing.
void OrderPaper::PadToLine(int64_t line) {
  while (pageLine_ < line) PrintText();
}

void OrderPaper::CenterLine(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return;
  const size_t spare = PageWidth - text.size();
  size_t margin = spare / 2;
  // A text of 77 leaves 3 spare, and the margin of 1 becomes 2; one of 75 leaves 5, and the margin
  // stays 2.
  if (spare % 2 == 1) margin += margin % 2;  // a half goes to the even number
  PrintText(line_.assign(margin, ' ').append(text));
}

}  // namespace mo
