/*
 * Prints the buys of the broadcast work file as a schedule, with totals by vendor, media type,
 * campaign or product, and client. BroadcastPrinting supplies the frame, and SchedulePrinting
 * fills in its hooks for files, page headings, group breaks and buys. PrintBuy adds each buy to
 * all four totals at once, and a break closes groups from the innermost outwards, printing and
 * clearing each total on the way. A group must be ended before the next one is started, because
 * the total lines take their names from the group and vendor still held.
 */
#include "calendars/schedule_printing.h"

#include <algorithm>
#include <vector>

#include "base/look_up.h"
#include "base/number_text.h"
#include "calendars/billing_amount.h"
#include "calendars/broadcast_printing.h"
#include "calendars/report_months.h"
#include "calendars/schedule_lines.h"
#include "calendars/schedule_options_file.h"
#include "calendars/sequence.h"

namespace mo {
namespace {

// Counted from 1: 41 blanks go before the text, which then starts in column 42.
constexpr size_t CompanyTextColumn = 42;

/// Within the client, the schedule nests campaigns or products, media types and vendors.
class SchedulePrinting final : public BroadcastPrinting {
 public:
  SchedulePrinting(Context& context, const ScheduleOptions& options)
      : BroadcastPrinting(context,
                          {"WESQUIN2", "WESQUIN1", "Print a Broadcast Schedule",
                           "BROADCAST SCHEDULE", PanelHeader},
                          options.ScheduleScreenFlag),
        options_(options) {}

 private:
  // The layout is read only for a printed schedule that asks for it. On the screen the record
  // stays blank.
  void OpenFiles() override {
    optionsFile_.Open();
    BroadcastPrinting::OpenFiles();
    layout_.Open();
    if (options_.ScheduleUseLayout.IsSet() && !GoesToScreen()) ReadScheduleLayout();
  }

  // The options file is removed as well as closed, so its contents do not outlast this step. It
  // must be closed first.
  void CloseFiles() override {
    BroadcastPrinting::CloseFiles();
    layout_.Close();
    optionsFile_.Close();
    optionsFile_.Remove();
  }

  /// A layout that is not read stays blank, and so asks for no top margin and no company lines.
  void ReadScheduleLayout() {
    // The schedule borrows the layout of the broadcast order form. Its last line becomes the page
    // length; if there is no such record, the page length stays as it was.
    layout_->LayoutKey = OrderLayoutRecord::BroadcastOrder;
    if (layout_.ReadKey()) pageLength_ = static_cast<int>(WholeNumber(layout_->LastLine));
  }

  /// What stands before the campaign or product. Any other sequence code sorts and breaks as
  /// "P" does, but neither names nor totals the products.
  std::string_view GroupLabel() const {
    if (sequence_ == Sequence::Campaign) return "Campaign:";
    return options_.ScheduleSequence == "P" ? "Product:" : "";
  }

  // A blank record stands for a group without a label, and EndCampaignOrProduct takes its blank
  // code as the sign to print no total.
  ClientCodeRecord NamedGroup() const {
    if (GroupLabel().empty()) return {};
    return sequence_ == Sequence::Campaign ? group_.campaign : group_.product;
  }

  // The top margin fills up to the layout's first line: with 10 there and a line count of 1, nine
  // blank lines are printed. CompanyLine serves only as a switch here, so the company text follows
  // the margin directly, whatever line it names.
  void PrintPageHeading() override {
    PrintBlankLines(static_cast<int>(WholeNumber(layout_->FirstLine)) - lineCount_);
    if (WholeNumber(layout_->CompanyLine) > 0) PrintScheduleCompanyLines();
    PrintStandardHeading();
    PrintLine(ScheduleClientLine(group_.ClientCode, client_->ClientName,
                                 mediaType_->MediaTypeDescription));
    PrintLine(ScheduleGroupLine(GroupLabel(), NamedGroup(), options_));
    PrintLine();
    for (const std::string& line : columnHeading_) PrintLine(line);
    ++lineCount_;  // the last line of a page stays free
  }

  // Blank text lines are left out rather than printed empty, so the heading below moves up by as
  // many lines.
  void PrintScheduleCompanyLines() {
    for (const auto& text : layout_->CompanyText) {
      if (!IsBlank(text)) PrintLine(Concat(std::string(CompanyTextColumn - 1, ' '), text));
    }
    PrintBlankLines(2);
  }

  // Looking up the vendor also sets the code that BreakGroups compares the next buy with. Clearing
  // vendorShown_ makes the first buy of the group print its vendor code again.
  void StartScheduleGroup() {
    StartGroup();
    vendors_.LookUp(buy_->VendorCode);
    vendorShown_ = false;
  }

  // The group comes first, since the page heading prints names from it.
  void BeginClient() override {
    StartScheduleGroup();
    BeginPage();
  }

  void EndClient() override {
    EndCampaignOrProduct();
    PrintLine();
    PrintSpacedTotal(3, client_->ClientName, clientTotal_);
  }

  // The tests run from the outermost group to the innermost, as a new campaign ends the media type
  // and vendor too, even if both codes stay the same. Testing the vendor first would miss the
  // outer totals.
  void BreakGroups() override {
    if (CampaignOrProductChanged()) {
      EndCampaignOrProduct();
      PrintBlankLines(2);
      StartScheduleGroup();
      BeginPage();
    } else if (buy_->MediaType != group_.MediaType) {
      EndMediaType();
      PrintBlankLines(sequence_ == Sequence::MediaType ? 2 : 1);
      StartScheduleGroup();
      lineCount_ = pageLength_;  // the buy will begin a page
    } else if (buy_->VendorCode != vendors_.Found().VendorCode) {
      EndVendor();
      PrintLine();
      StartScheduleGroup();
    }
  }

  // In media type sequence this is always false, so only media types and vendors break within a
  // client.
  bool CampaignOrProductChanged() const {
    if (sequence_ == Sequence::Campaign) return buy_->CampaignCode != group_.campaign.Code;
    return sequence_ == Sequence::Product && buy_->ProductCode != group_.product.Code;
  }

  // The total is cleared even when it is not printed. PrintBuy adds to it in every sequence, and
  // PrintTotal clears only what it prints.
  void EndCampaignOrProduct() {
    EndMediaType();
    const ClientCodeRecord named = NamedGroup();
    if (!IsBlank(named.Code)) PrintSpacedTotal(2, named.Description, campaignOrProductTotal_);
    campaignOrProductTotal_ = {};
  }

  void EndMediaType() {
    EndVendor();
    PrintSpacedTotal(2, mediaType_->MediaTypeDescription, mediaTotal_);
  }

  // Three lines are asked for together, the rule, the total and the double rule, so that a page
  // does not end between them.
  void EndVendor() {
    MakeRoom(3);
    PrintLine(singleRule_);
    PrintTotal(vendors_.Found().VendorName, vendorTotal_);
  }

  // The two extra lines are the total and its double rule: a client total with 3 blank lines asks
  // for room for 5.
  void PrintSpacedTotal(int blankLines, std::string_view name, ScheduleTotal& total) {
    MakeRoom(blankLines + 2);
    PrintBlankLines(blankLines);
    PrintTotal(name, total);
  }

  /// Prints the total and starts it again from nothing.
  void PrintTotal(std::string_view name, ScheduleTotal& total) {
    PrintLine(ScheduleTotalLine(name, total));
    PrintLine(doubleRule_);
    total = {};
  }

  // The weeks are collected first because their number multiplies the spots. With 5 spots a week,
  // 4 counted weeks and an amount of 100.00 a spot, the buy adds 20 spots and 2,000.00 to each
  // total. A buy with no counted week adds nothing, but its detail line is still printed.
  void PrintBuy() override {
    CollectMondays();
    const double rate = NumberValue(buy_->SpotRate);
    const double spotAmount = billing_ ? BillingAmount(rate, vendors_.Found(), *mediaType_) : rate;
    const int64_t spots = WholeNumber(buy_->SpotsPerWeek) * std::ssize(mondays_);
    const ScheduleTotal buyTotal{spots, static_cast<double>(spots) * spotAmount};
    PrintScheduleBuyLines(spotAmount, buyTotal);
    for (ScheduleTotal* total :
         {&vendorTotal_, &mediaTotal_, &campaignOrProductTotal_, &clientTotal_}) {
      total->Add(buyTotal);
    }
  }

  // When the options give report months, ScanCalendarWeeks chooses the weeks, and ofBuy is the
  // index of each among the buy's own dates. Otherwise the flagged weeks within the buy's week
  // count are taken.
  void CollectMondays() {
    mondays_.clear();
    if (months_) {
      ScanCalendarWeeks(*buy_, *months_, [&](const CountedWeek& week) {
        mondays_.push_back(buy_->WeekDates[week.ofBuy]);
      });
      return;
    }
    const size_t weekCount = WeeksOf(buy_->WeekCount);
    for (size_t week = 0; week < weekCount; ++week) {
      if (buy_->WeekFlags[week].IsSet()) mondays_.push_back(buy_->WeekDates[week]);
    }
  }

  void PrintScheduleBuyLines(double spotAmount, const ScheduleTotal& buyTotal) {
    const bool monthFirst = context_.parameters.MonthFirst();
    MakeRoom(1);
    PrintLine(ScheduleDetailLine(*buy_, vendorShown_ ? "" : buy_->VendorCode.View(), spotAmount,
                                 buyTotal, monthFirst));
    vendorShown_ = true;
    // Room is asked for line by line, so a long list of dates may run on to the next page. The
    // last line takes whatever dates are left.
    for (std::span rest(mondays_); !rest.empty();) {
      const size_t count = std::min(rest.size(), DatesPerWeekLine);
      MakeRoom(1);
      PrintLine(ScheduleWeekLine(rest.first(count), monthFirst));
      rest = rest.subspan(count);
    }
  }

  // Must stay ahead of the members below that are initialized from it, since members are
  // initialized in the order of their declaration.
  const ScheduleOptions options_;
  const Sequence sequence_ = SequenceOf(options_.ScheduleSequence);
  const bool billing_ = options_.ScheduleAmountKind == "B";
  const std::optional<ReportMonths> months_ = MonthsOf(options_);
  const std::array<std::string, 3> columnHeading_ = ScheduleColumnHeading(options_);
  const std::string singleRule_ = ScheduleRule('-');
  const std::string doubleRule_ = ScheduleRule('=');

  ScheduleOptionsFile optionsFile_{context_};
  File<OrderLayoutRecord> layout_{context_};
  std::vector<Text<6>> mondays_;  // of the weeks that count for the current buy
  bool vendorShown_ = false;
  // Each is cleared when its own group ends, so an outer total keeps growing across the inner
  // groups.
  ScheduleTotal vendorTotal_, mediaTotal_, campaignOrProductTotal_, clientTotal_;
};

}  // namespace

std::unique_ptr<Program> MakeSchedulePrinting(Context& context) {
  return std::make_unique<SchedulePrinting>(
      context, FromImage<ScheduleOptions>(context.common.CommonReportOptions));
}

}  // namespace mo
