/*
 * Prints broadcast buys as a calendar, one block of lines for each buy, with totals by media type,
 * code level and client. PrintBuy turns the weeks of a buy into amounts per month and adds them to
 * the media type and the code levels; the client's totals grow only when a media type closes.
 * BreakGroups compares the buy in the buffer with the group in group_ and closes and opens just
 * the levels that changed, while BeginClient opens and EndClient closes all of them together.
 */
#include "calendars/calendar_printing.h"

#include <vector>

#include "base/look_up.h"
#include "base/number_text.h"
#include "calendars/billing_amount.h"
#include "calendars/broadcast_printing.h"
#include "calendars/calendar_lines.h"

namespace mo {
namespace {

void Add(MonthAmounts& totals, const MonthAmounts& amounts) {
  for (size_t i = 0; i < totals.size(); ++i) totals[i] += amounts[i];
}

/// Within a client, the calendar nests its code levels and, innermost, the media types.
/// A depth counts the code levels that stay open at a break.
class CalendarPrinting final : public BroadcastPrinting {
 public:
  CalendarPrinting(Context& context, const CalendarOptions& options)
      : BroadcastPrinting(context,
                          {"TORMAVI2", "TORMAVI1", "Print a Broadcast Calendar",
                           "BROADCAST CALENDAR", PanelHeader},
                          options.ScreenFlag),
        sequence_(SequenceOf(options.Sequence)),
        billing_(options.AmountKind == "B"),
        months_(MonthsOf(options)),
        lines_(months_, options.ColumnSeparator) {
    const CodeLevel campaigns{"Camp: ", &buy_->CampaignCode, &group_.campaign};
    const CodeLevel products{"Prod: ", &buy_->ProductCode, &group_.product};
    if (sequence_ == Sequence::Campaign) levels_ = {campaigns, products};
    if (sequence_ == Sequence::Product) levels_ = {products, campaigns};
  }

 private:
  /// The campaigns or the products. A group with a blank code has no heading and no totals.
  struct CodeLevel {
    std::string_view label;
    // Both pointers are set once, in the constructor, and read again at each break, so the buffers
    // behind them have to stay where they are.
    const Text<4>* codeOfBuy;
    const ClientCodeRecord* group;
    MonthAmounts totals{};

    bool IsShown() const { return !IsBlank(group->Code); }
  };

  void PrintPageHeading() override {
    PrintStandardHeading();
    PrintLine(CalendarLines::ClientLine(group_.ClientCode, client_->ClientName, sequence_));
    PrintBlankLines(2);
    PrintLine(lines_.ColumnHeading());
    PrintLine(lines_.HeadingRule());
  }

  // StartGroup comes first because the page heading that BeginPage prints reads group_.
  void BeginClient() override {
    StartGroup();
    BeginPage();
    PrintGroupHeadings(0);
  }

  void EndClient() override {
    PrintGroupTotals(0);
    PrintLine(lines_.GroupRule());
    MakeRoom(2);
    PrintTotals("Client", clientTotals_);
  }

  // The depth is the number of outer levels whose code is unchanged. In product sequence, a new
  // campaign under the same product gives depth 1: the media type and campaign totals are printed,
  // then the new campaign and media type headings, while the product total runs on. Without code
  // levels the depth is 0 and only the media type decides.
  void BreakGroups() override {
    size_t depth = 0;
    while (depth < levels_.size() && *levels_[depth].codeOfBuy == levels_[depth].group->Code) {
      ++depth;
    }
    if (depth == levels_.size() && buy_->MediaType == group_.MediaType) return;
    PrintGroupTotals(depth);
    if (depth == 0) {
      PrintLine();
      PrintLine(lines_.GroupRule());
    }
    StartGroup();
    PrintGroupHeadings(depth);
  }

  void PrintGroupHeadings(size_t depth) {
    for (const CodeLevel& level : std::span(levels_).subspan(depth)) {
      if (level.IsShown()) PrintGroupHeading(Concat(level.label, level.group->Description));
    }
    PrintGroupHeading(mediaType_->MediaTypeDescription);
    PrintLine(lines_.GroupRule());
  }

  void PrintGroupHeading(std::string_view text) {
    MakeRoom(1);
    PrintLine(lines_.GroupHeading(text));
  }

  void PrintGroupTotals(size_t depth) {
    // This has to come before PrintTotals, which clears mediaTotals_.
    Add(clientTotals_, mediaTotals_);
    MakeRoom(3);
    PrintTotals(mediaType_->MediaTypeDescription, mediaTotals_);
    for (size_t i = levels_.size(); i > depth; --i) {
      CodeLevel& level = levels_[i - 1];
      if (!level.IsShown()) continue;
      MakeRoom(2);
      PrintTotals(level.group->Description, level.totals);
    }
  }

  /// Prints the totals and starts them again from nothing.
  void PrintTotals(std::string_view label, MonthAmounts& totals) {
    PrintLine(lines_.TotalLine(label, totals));
    PrintLine(lines_.GroupRule());
    totals = {};
  }

  void PrintBuy() override {
    // The vendor must be looked up first, because WeekAmount works out billing amounts from its
    // record.
    LookUpCalendarVendor();
    const CalendarBuy counted = CountCalendarWeeks();
    MakeRoom(6);
    for (const std::string& line : lines_.BuyBlock(*buy_, vendors_.Found(), counted)) {
      PrintLine(line);
    }
    PrintLine(lines_.GroupRule());

    // The client's totals are left alone here: they receive these amounts through mediaTotals_ in
    // PrintGroupTotals, and adding them now would count them twice.
    Add(mediaTotals_, counted.amounts);
    for (CodeLevel& level : levels_) {
      if (level.IsShown()) Add(level.totals, counted.amounts);
    }
  }

  /// The calendar shows a vendor that is not on file by its code alone.
  void LookUpCalendarVendor() {
    vendors_.LookUp(buy_->VendorCode);
    VendorRecord& vendor = vendors_.Found();
    if (vendor.VendorName == NotInFileText) vendor.VendorName = "";
  }

  // Weeks outside the report's months are skipped, so spots and cost cover the printed months
  // only. With 5 spots a week at 100.00 gross, three counted weeks give 15 spots and a cost of
  // 1500.00.
  CalendarBuy CountCalendarWeeks() const {
    CalendarBuy counted{.spotsPerWeek = WholeNumber(buy_->SpotsPerWeek)};
    const double amount = WeekAmount();
    ScanCalendarWeeks(*buy_, months_, [&](const CountedWeek& week) {
      counted.runs[static_cast<size_t>(week.number - 1)][week.month] = true;
      counted.amounts[week.month] += amount;
      counted.spots += counted.spotsPerWeek;
      counted.cost += amount;
    });
    return counted;
  }

  double WeekAmount() const {
    const double gross = NumberValue(buy_->SpotsPerWeek) * NumberValue(buy_->SpotRate);
    return billing_ ? BillingAmount(gross, vendors_.Found(), *mediaType_) : gross;
  }

  Sequence sequence_;
  bool billing_;
  // Members are initialised in order of declaration, so months_ must stay ahead of lines_, which
  // is built from it.
  ReportMonths months_;
  CalendarLines lines_;
  std::vector<CodeLevel> levels_;  // the outer one first; none in media type sequence
  MonthAmounts mediaTotals_{};
  MonthAmounts clientTotals_{};
};

}  // namespace

std::unique_ptr<Program> MakeCalendarPrinting(Context& context) {
  return std::make_unique<CalendarPrinting>(
      context, FromImage<CalendarOptions>(context.common.CommonReportOptions));
}

}  // namespace mo
