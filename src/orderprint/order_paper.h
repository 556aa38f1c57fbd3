#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/print_pattern.h"
#include "codefiles/records.h"
#include "orderprint/print_control.h"

namespace mo {

/// The pages on which orders are printed: it counts their lines, and prints the parts of a page
/// that the layout record supplies.
class OrderPaper {
 public:
  OrderPaper(PrintStream& stream, const PrinterCodes& codes, const OrderLayoutRecord& layout);

  /// Ends the page before, if there is one, and prints the next down to the line of the vendor.
  void BeginPage();
  int64_t PagesPrinted() const { return pagesPrinted_; }

  void PrintText(std::string_view text = "");
  template <class... Values>
  void PrintPattern(const mo::PrintPattern& pattern, const Values&... values) {
    line_.clear();
    pattern.Append(line_, {PatternValue(values)...});
    PrintText(line_);
  }

  /// Whether that many more lines end above the layout's `LastLine`.
  bool HasRoomFor(int64_t lines) const { return pageLine_ + lines <= lastLineNo_; }
  /// Skips empty lines until there is room for just that many.
  void PadToLastLines(int64_t lines) { PadToLine(lastLineNo_ - lines); }
  void PadToHeadingLine();

  void PrintHeadingLines();
  /// The last thing on a page.
  void PrintFooterLines();

 private:
  void PadToLine(int64_t line);
  void CenterLine(std::string_view text);
  template <class Texts>
  void PrintCenteredLines(std::string_view firstLine, const Texts& texts);

  PrintStream& stream_;
  const PrinterCodes& codes_;
  OrderLayoutRecord layout_;
  int64_t lastLineNo_;
  int64_t pageLine_ = 1;  // where the next line will stand
  int64_t pagesPrinted_ = 0;
  std::string line_;  // kept, so that a line costs no allocation
};

}  // namespace mo
