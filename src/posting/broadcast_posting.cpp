/*
 * Turns the buy lines of a broadcast contract into payable and media billing records, month by
 * month. `PostingRun` controls the run, and `BroadcastPosting` supplies it with the files, the
 * current order, the status line and the records to add. For an order, `AddRecords` sends each buy
 * line through a `ContractPosting`. Payables and summary billings gather in the staging list,
 * which the orders of a run share, and reach the ledgers only at the flush. Detail billings go to
 * the ledgers at once, because their sequence numbers depend on what is already there.
 */
#include "posting/broadcast_posting.h"

#include "base/contract_lines.h"
#include "calendars/broadcast_month.h"
#include "orderprint/print_control.h"
#include "posting/billing_amounts.h"
#include "posting/line_months.h"
#include "posting/posting_run.h"
#include "posting/record_builder.h"
#include "posting/staging_list.h"

namespace mo {
namespace {

using Label = PostingMessage::Label;

// The column header, dash line and order pattern line up by character position. The third field of
// the pattern, four wide, starts in column 20, within the six dashes that start in column 19. A
// change of width in one needs the same in the others.
constexpr PostingTexts BroadcastTexts{
    .screenTitle = "Post Broadcast Orders to A/P and Media Billing",
    .statusHeader =
        "            CLIENT  MEDIA TYPE    VENDOR  ORDER NO.    DATE                    ",
    .reportTitle = "BROADCAST MEDIA POSTING REPORT",
    .columnHeader =
        " ORDER     DATE   CLIENT MEDIA TYPE   VEND MOD. CONTRACT               AMOUNT    DUE DATE  BILL MO  DISC DATE & AMOUNT",
    .dashLine =
        "-------- -------- ------ ------------ ---- ---- ------------------  -----------  --------  -------  -------- ----------",
    .orderPattern = R"(\      \ \      \  \  \  \          \ \  \ )",
    .payablesRemoved = {.text = "020 ### Media Broadcast order record(s) removed from A/P."},
    .cancelled = {.text = "060 Order has been cancelled."},
    .payableRefused = {.label = Label::NoPrefix,
                       .text = R"(990 Could not add broadcast order \                \ to A/P.)",
                       .counted = true},
    .nothingToPost = {.label = Label::NoPrefix, .text = "THERE ARE NO RECORDS TO POST."}};

// `ShowCounterLine` takes the pattern as a template argument by reference, so it needs static
// storage and cannot be a member of the run.
const PrintPattern StatusPattern(
    R"(             \  \   \          \   \  \   B\   \    \   \-\\                   )");

/// Turns the buy lines of one contract into its records. Those that sum up several lines wait in
/// the staging list; a detail record is added at once.
class ContractPosting {
 public:
  // The contract, vendor and media type are held as references to the file buffers. These have to
  // contain the order's own records before this is constructed, and must not be read anew while
  // its lines are being posted.
  ContractPosting(const Context& context, PostingFiles& files, const ContractTextRecord& contract,
                  const Order& order, OrderLedgers& ledgers, PostingStagingList& staging)
      : builder_(context, files, order, contract.CampaignCode, contract.ProductCode),
        ledgers_(ledgers),
        staging_(staging),
        contract_(contract),
        order_(order),
        vendor_(*files.vendors),
        mediaType_(*files.mediaTypes),
        style_(BillingStyleOf(contract.DetailLevel)),
        monthFirst_(context.parameters.MonthFirst()) {}

  // A line that runs over two months yields two payable amounts, staged before either month is
  // billed. The payables are built alike for both billing styles; only the billing differs.
  void PostLine(const BuyLineRecord& line) {
    const LineMonthTable months = SpotLineToMonths(line);
    for (const LineMonth& month : months) BuildPayableRecord(month);
    for (const LineMonth& month : months) {
      if (style_ == BillingStyle::Summary) {
        StageSummaryBilling(month);
      } else {
        AddDetailBilling(line, month);
      }
    }
  }

  // To be called once after the last line, as any later line may still add to a staged record. The
  // list holds both kinds of record, and the visit picks the matching `AddRecord`. Clearing it
  // keeps this order's records out of the next one.
  void FlushStagingList() {
    for (size_t place = 0; place < staging_.Count(); ++place) {
      std::visit([&](const auto& record) { ledgers_.AddRecord(record); }, staging_.At(place));
    }
    staging_.Clear();
  }

 private:
  /// The commission is rounded for each line and month, before the lines are summed.
  void BuildPayableRecord(const LineMonth& month) {
    // Two lines of 10.03 at 15 percent give 8.53 each, so 17.06 in all. Taken from their sum of
    // 20.06, the net would be 17.05, a cent less.
    const DecimalString net = NetOf(month.MonthAmount, vendor_.VendorCommissionPercent);
    // The key holds the order and the month, so lines of one contract that fall in the same month
    // meet in one payable. `place` is used for storing whether or not a record was found.
    auto [place, record] = staging_.Find(&PayableOrderRecord::PayableReference,
                                         order_.PayableReference(month.MonthKey));
    if (record) {
      builder_.AddToPayable(*record, net);
    } else {
      record = builder_.NewPayable(month.MonthKey, net);
    }
    staging_.Store(place, *record);
  }

  // A summary has a single billing record for each month, so its sequence is always 1. Later lines
  // add their spots to the description and their amount to the gross.
  void StageSummaryBilling(const LineMonth& month) {
    auto [place, record] = staging_.Find(&MediaBillingRecord::BillingReference,
                                         order_.BillingReference(month.MonthKey, 1));
    if (record) {
      AddToSpotCount(record->BillingDescription, month.MonthSpots);
    } else {
      record = NewBilling(month, 1, SpotSummaryLines(SubjectLines(), vendor_, month));
    }
    // Priced afresh from the whole gross at every line, so the commission is rounded on the sum
    // and not line by line as for the payable. Two lines of 10.03 at 15 percent bill a commission
    // of 3.01, while the payable takes off 1.50 twice. The two nets can therefore differ by cents.
    Price(*record, month, Sum(record->GrossAmount, month.MonthAmount));
    staging_.Store(place, *record);
  }

  void AddDetailBilling(const BuyLineRecord& line, const LineMonth& month) {
    // Asked again for each line and month, because the records of the line before are already in
    // the ledgers and have moved the number on.
    int64_t sequence = ledgers_.FindBillingSequence(month.MonthKey);
    const auto add = [&](const DescriptionLines& description, std::string_view gross) {
      MediaBillingRecord record = NewBilling(month, ++sequence, description);
      Price(record, month, gross);
      ledgers_.AddRecord(record);
    };
    // Zero means that the month has no billing record yet. The first line then adds a header with
    // sequence 1 and its own detail with 2, and the next line in that month gets 3.
    if (sequence == 0) {
      DescriptionLines header = SubjectLines();
      // The fourth description line is given over to the vendor's name. The header has a gross of
      // 0.00, so it adds nothing to the bill.
      header[3] = VendorLine(VendorNameText(vendor_));
      add(header, "0.00");
    }
    add(BuyLineDetailLines(line, month, monthFirst_), month.MonthAmount);
  }

  MediaBillingRecord NewBilling(const LineMonth& month, int64_t sequence,
                                const DescriptionLines& description) const {
    // With `BillWhen` "P" the bill goes out a month early: spots of January are billed in December
    // of the year before. Only the billing month moves; the record is still built under the month
    // of the spots.
    const std::string billMonth = contract_.BillWhen == "P"
                                      ? PreviousMonth(YearMonth::Of(month.MonthKey)).Compact()
                                      : month.MonthKey;
    MediaBillingRecord record = builder_.NewBilling(month.MonthKey, sequence, billMonth, style_);
    record.BillingDescription = description;
    return record;
  }

  DescriptionLines SubjectLines() { return builder_.SubjectLines(contract_.Market); }

  // The amounts have to be set before the discount, which is worked out from the net just stored.
  // Here the agency is always the one that bills, by the default of `SetBillingAmounts`.
  void Price(MediaBillingRecord& record, const LineMonth& month, std::string_view gross) const {
    SetBillingAmounts(record, gross, vendor_.VendorCommissionPercent, mediaType_);
    SetCashDiscount(record, month);
  }

  /// The client must pay some days before the vendor's discount runs out.
  void SetCashDiscount(MediaBillingRecord& record, const LineMonth& month) const {
    // If the vendor allows 30 days and the contract holds back 10, the client's date is the
    // month's end plus 20. No days on the contract, no vendor percentage or a net of zero means no
    // discount, so a detail header never gets one.
    const int64_t clientDays = WholeNumber(contract_.ClientDiscountDays);
    if (clientDays == 0 || IsZero(vendor_.VendorDiscountPercent) || IsZero(record.NetAmount))
      return;
    SetDiscount(record, record.NetAmount, vendor_.VendorDiscountPercent,
                MonthEndPlus(month.MonthKey, WholeNumber(vendor_.VendorDiscountDays) - clientDays));
  }

  RecordBuilder builder_;
  OrderLedgers& ledgers_;
  PostingStagingList& staging_;
  const ContractTextRecord& contract_;
  const Order& order_;
  const VendorRecord& vendor_;
  const MediaTypeRecord& mediaType_;
  const BillingStyle style_;
  const bool monthFirst_;
};

class BroadcastPosting final : public PostingRun {
 public:
  explicit BroadcastPosting(Context& context)
      : PostingRun(context, BroadcastTexts), lines_(context), contracts_(context) {
    // The buy lines are only read during posting, so they can be fetched in advance.
    lines_.ReadAhead();
  }

 private:
  FileList KeyedFiles() override {
    return FileList(lines_, contracts_, files_.billing, files_.payables, files_.mediaTypes,
                    files_.vendors, files_.campaigns, files_.products);
  }
  // The staging list exists only between this call and `CloseWorkFiles`. `AddRecords` uses it
  // without a test, so it must run within that span.
  void OpenWorkFiles() override { staging_.emplace(context_); }
  void CloseWorkFiles() override { staging_.reset(); }

  DataFile& Orders() override { return contracts_; }

  // The order's date is the day on which it was printed, as order printing stores it together with
  // the post flag.
  Order CurrentOrder() override {
    return {.OrderReference = OrderReferenceOf("B", contracts_->ContractNumber),
            .ClientCode = contracts_->ClientCode,
            .MediaType = contracts_->MediaType,
            .VendorCode = contracts_->VendorCode,
            .OrderDate = contracts_->PrintedDate,
            .CurrentRevision = contracts_->CurrentRevision,
            .CancelFlag = contracts_->CancelFlag,
            .PostFlag = contracts_->PostFlag,
            .PostedBillingCount = contracts_->PostedBillingCount};
  }

  // The pattern itself supplies the letter B before the contract number and the dash before the
  // year, so the values are passed without them.
  void ShowStatusLine() override {
    const DateField& date = contracts_->PrintedDate;
    ShowCounterLine<StatusPattern>(context_.display, contracts_->ClientCode, contracts_->MediaType,
                                   contracts_->VendorCode, contracts_->ContractNumber,
                                   Text<5>(date.MonthAndDay(context_.parameters.MonthFirst())),
                                   date.Year);
  }

  void AddRecords(const Order& order, OrderLedgers& ledgers) override {
    ContractPosting posting(context_, files_, *contracts_, order, ledgers, *staging_);
    ForEachLineOf(contracts_->ContractNumber, lines_,
                  [&](const BuyLineRecord& line) { posting.PostLine(line); });
    // Needed even after a contract with detail billing, whose payables are still waiting in the
    // list.
    posting.FlushStagingList();
  }

  File<BuyLineRecord> lines_;
  File<ContractTextRecord> contracts_;
  std::optional<PostingStagingList> staging_;
};

}  // namespace

std::unique_ptr<Program> MakeBroadcastPosting(Context& context) {
  return std::make_unique<BroadcastPosting>(context);
}

}  // namespace mo
