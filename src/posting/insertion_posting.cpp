/*
 * Posts insertion orders as payables and client billing records. InsertionPosting supplies
 * PostingRun with the order, its checks and its records; AddRecords walks the order's insertions
 * one ahead and passes each to an InsertionOrderPosting, which groups them by insertion month and
 * billing month and hands finished records to OrderLedgers. Much of the data is shared through
 * file buffers: CheckOrderMasters must have read the reservation text and the publication before
 * AddRecords runs, and those buffers must not move on until it returns.
 */
#include "posting/insertion_posting.h"

#include <map>

#include "base/insertion_records.h"
#include "orderprint/print_control.h"
#include "posting/billing_amounts.h"
#include "posting/posting_run.h"
#include "posting/record_builder.h"

namespace mo {
namespace {

constexpr PostingTexts InsertionTexts{
    .screenTitle = "Post Insertion Orders to A/P and Media Billing",
    .statusHeader =
        "            CLIENT  MEDIA TYPE    VENDOR  PUBL  ORDER NO.    DATE              ",
    .reportTitle = "PRINT MEDIA POSTING REPORT",
    .columnHeader =
        " ORDER     DATE   CLIENT MEDIA TYPE   VEND PUBL MOD. CONTRACT               AMOUNT    DUE DATE  BILL MO  DISC DATE & AMOUNT",
    .dashLine =
        "-------- -------- ------ ------------ ---- ---- ---- ------------------  -----------  --------  -------  -------- ----------",
    .orderPattern = R"(\      \ \      \  \  \  \          \ \  \ \  \ )",
    .payablesRemoved = {.text = "020 ### Media Insertion order record(s) removed from A/P."},
    .cancelled = {.label = PostingMessage::Label::OrderReference,
                  .text = "060 Order has been cancelled."},
    .payableRefused = ErrorMessage("990 Could not add insertion order & to A/P."),
    .nothingToPost = {.text = "    There are no records to post."}};

constexpr PostingMessage ReservationTextMissing =
    ErrorMessage("900 Insertion text information missing.  Order not posted.");
constexpr PostingMessage PublicationMissing =
    ErrorMessage("940 Publication record is missing.  Order not posted.");

// The fields are client, media type, vendor, publication, order number, month with day, and year.
// They stand under the headings of statusHeader, so a change of width here needs the same change
// there.
const PrintPattern StatusPattern(
    R"(             \  \   \          \   \  \   \  \   P\   \    \   \-\\            )");

/// The master files that only insertions need. While an order's records are built, its
/// reservation text and its publication are in their buffers.
struct InsertionMasters {
  explicit InsertionMasters(Context& context)
      : reservations(context),
        publications(context),
        spaces(context, SpaceCodeFileName),
        colors(context, ColorCodeFileName) {}

  File<ReservationTextRecord> reservations;
  File<PublicationRecord> publications;
  // Spaces and colors share one record layout; only the file name given in the constructor tells
  // them apart.
  File<CodeRecord> spaces;
  File<CodeRecord> colors;
};

/// What an `OrderType` asks for.
struct WhoBills {
  // Type 1 gives a payable and client billing, type 2 client billing with the media billed by the
  // vendor, and type 3 neither of the two. Any other value gives client billing without a payable.
  explicit WhoBills(const Text<1>& orderType)
      : vendorBillsAgency(orderType == "1"),
        agencyBillsClient(orderType != "3"),
        media(orderType == "2" ? MediaBilledBy::Vendor : MediaBilledBy::Agency) {}

  bool vendorBillsAgency;
  bool agencyBillsClient;
  MediaBilledBy media;
};

// Year before month, as "2703" for March 2027. The text serves both to compare insertions and to
// build the record references.
std::string InsertionMonthOf(const InsertionRecord& insertion) {
  return Concat(insertion.InsertionDate.Year, insertion.InsertionDate.Month);
}

std::string BillingMonthOf(const InsertionRecord& insertion) {
  return Concat(insertion.BillingYear, insertion.BillingMonth);
}

/// The descriptions in a code file, each read once for an order.
class CodeTexts {
 public:
  explicit CodeTexts(File<CodeRecord>& file) : file_(file) {}

  /// The code's description, or the code itself when the file does not hold it.
  const std::string& Of(const Text<2>& code) {
    // try_emplace makes an empty entry for a code not met before, and only then is the file read.
    // A code that the file lacks is remembered too, so it is not looked up again.
    const auto [text, isNew] = texts_.try_emplace(std::string(code.View()));
    if (isNew) {
      file_->Code = code;
      text->second = file_.ReadKey() ? file_->CodeDescription.View() : code.View();
    }
    // The reference stays valid while further codes are added, because a std::map does not move
    // its entries.
    return text->second;
  }

 private:
  File<CodeRecord>& file_;
  std::map<std::string, std::string> texts_;
};

/// Turns the insertions of one order into its records, each added as soon as it is complete.
class InsertionOrderPosting {
 public:
  // Keeps references into the file buffers, so the reservation text, vendor and media type of this
  // order must be in them already and stay there while the object lives.
  InsertionOrderPosting(const Context& context, PostingFiles& files, InsertionMasters& masters,
                        const Order& order, OrderLedgers& ledgers)
      : builder_(context, files, order, masters.reservations->CampaignCode,
                 masters.reservations->ProductCode),
        ledgers_(ledgers),
        masters_(masters),
        order_(order),
        terms_(*masters.reservations),
        vendor_(*files.vendors),
        mediaType_(*files.mediaTypes),
        whoBills_(terms_.OrderType),
        style_(BillingStyleOf(terms_.DetailLevel)),
        spaceTexts_(masters.spaces),
        colorTexts_(masters.colors) {}

  /// `next` is the order's next insertion, if it has one. It tells which groups end with this one.
  void PostInsertion(const InsertionRecord& insertion, const InsertionRecord* next) {
    // Groups end where the next insertion differs, so insertions of the same month must arrive
    // together. Take insertion/billing months 2703/2703, 2703/2704 and 2704/2704: the first ends
    // only a billing group, the second ends both groups, and the third ends both because nothing
    // follows.
    const bool monthEnd = !next || InsertionMonthOf(*next) != InsertionMonthOf(insertion);
    // monthEnd is tested first, which keeps a null next from being read. It also means that a
    // billing group never runs across two insertion months.
    const bool billingGroupEnd = monthEnd || BillingMonthOf(*next) != BillingMonthOf(insertion);
    const DecimalString gross = Product(insertion.Times, insertion.UnitRate);
    const DecimalString net = NetOf(gross, terms_.Commission);

    if (whoBills_.vendorBillsAgency) {
      month_.payableSum = Sum(month_.payableSum, net);
      if (monthEnd) {
        // One payable covers the whole insertion month, even if its insertions are billed to the
        // client in different months.
        ledgers_.AddRecord(builder_.NewPayable(InsertionMonthOf(insertion), month_.payableSum));
      }
    }
    if (whoBills_.agencyBillsClient && style_ == BillingStyle::Summary) {
      AccumulateSummary(insertion, gross, net);
      if (billingGroupEnd) WriteSummaryRecord(insertion);
    } else if (whoBills_.agencyBillsClient) {
      BillInsertionDetail(insertion, gross, net);
    }
    // The groups are cleared only after their records are written, and whatever the billing style,
    // so that nothing carries over into the next group.
    if (billingGroupEnd) summary_ = {};
    if (monthEnd) month_ = {};
  }

 private:
  /// The insertions of one insertion month.
  struct MonthGroup {
    DecimalString payableSum;
    // The number of the month's last billing record. Zero also means that the detail header has
    // not been written yet.
    int64_t billingSeq = 0;
  };

  /// Those of them in a row that are billed in the same month.
  struct BillingGroup {
    DecimalString gross;
    int64_t times = 0;
    // The net of the insertions that qualify for the discount, which can be less than the net of
    // the whole group.
    DecimalString discountBase;
    CompactDate earliestDiscountDate;
  };

  void AccumulateSummary(const InsertionRecord& insertion, std::string_view gross,
                         std::string_view net) {
    summary_.gross = Sum(summary_.gross, gross);
    summary_.times += WholeNumber(insertion.Times);
    // Gross and times take in every insertion, the discount only some. With nets of 85, 85 and 170
    // of which the second does not qualify, the discount base is 255.
    if (!QualifiesForDiscount(insertion)) return;
    summary_.discountBase = Sum(summary_.discountBase, net);
    const CompactDate date = insertion.ClientDiscountDate.Compact();
    CompactDate& earliest = summary_.earliestDiscountDate;
    // The group's single record has room for one discount date, so the earliest one is kept.
    if (earliest.empty() || date < earliest) earliest = date;
  }

  void WriteSummaryRecord(const InsertionRecord& last) {
    // Only two lines are left for the subject, so the market gives way to campaign and product.
    const bool bothCodes = !IsBlank(terms_.CampaignCode) && !IsBlank(terms_.ProductCode);
    DescriptionLines lines = builder_.SubjectLines(bothCodes ? "" : terms_.Market.View());
    // Has to come before the next two assignments, which overwrite the last two lines: a subject
    // text still standing behind a blank line would be lost.
    CompactDescriptionLines(lines);
    lines[2] = PublisherLine();
    lines[3] = InsertionCountLine(summary_.times, InsertionMonthOf(last));
    MediaBillingRecord record = NextBilling(last, lines, summary_.gross);
    if (!IsZero(summary_.discountBase)) {
      SetDiscount(record, summary_.discountBase, vendor_.VendorDiscountPercent,
                  DateField::FromCompact(summary_.earliestDiscountDate));
    }
    ledgers_.AddRecord(record);
  }

  void BillInsertionDetail(const InsertionRecord& insertion, std::string_view gross,
                           std::string_view net) {
    // Must run before this insertion takes its number. The header becomes 001 of the month and the
    // first insertion 002; a change of billing month within the insertion month brings no second
    // header.
    if (month_.billingSeq == 0) WriteDetailHeader(insertion);
    const SpaceParts& space = insertion.Space;
    // A space code takes precedence over the dimensions, which are used only where the code is
    // blank.
    const std::string spaceText =
        IsBlank(space.SpaceCode) ? SpaceSizeText(space) : spaceTexts_.Of(space.SpaceCode);
    const std::string& colorText = colorTexts_.Of(insertion.ColorCode);
    MediaBillingRecord record =
        NextBilling(insertion, InsertionDetailLines(insertion, spaceText, colorText), gross);
    if (QualifiesForDiscount(insertion)) {
      SetDiscount(record, net, vendor_.VendorDiscountPercent, insertion.ClientDiscountDate);
    }
    ledgers_.AddRecord(record);
  }

  void WriteDetailHeader(const InsertionRecord& first) {
    DescriptionLines lines = builder_.SubjectLines(terms_.Market);
    lines[3] = PublisherLine();
    // The header is there for its text, so its gross is zero.
    ledgers_.AddRecord(NextBilling(first, lines, "0.00"));
  }

  /// The month's next record, complete but for a cash discount.
  MediaBillingRecord NextBilling(const InsertionRecord& insertion,
                                 const DescriptionLines& description, std::string_view gross) {
    // The number runs on through all billing months of one insertion month, which keeps references
    // such as P123-2703-002 distinct. A number is used up even if the ledger then refuses the
    // record.
    MediaBillingRecord record = builder_.NewBilling(
        InsertionMonthOf(insertion), ++month_.billingSeq, BillingMonthOf(insertion), style_);
    record.BillingDescription = description;
    SetBillingAmounts(record, gross, terms_.Commission, mediaType_, whoBills_.media);
    return record;
  }

  bool QualifiesForDiscount(const InsertionRecord& insertion) const {
    // All three must hold: the agency bills the media, the vendor grants a percentage, and the
    // insertion has a discount date. Orders of type 2 therefore get no discount.
    return whoBills_.media == MediaBilledBy::Agency && !IsZero(vendor_.VendorDiscountPercent) &&
           !IsBlank(insertion.ClientDiscountDate.Month);
  }

  std::string PublisherLine() const {
    // Without a publication code CheckOrderMasters reads no publication, so that buffer may still
    // hold another order's and must not be used here.
    return IsBlank(order_.PublicationCode)
               ? VendorLine(vendor_.VendorName)
               : Concat("Publ:     ", masters_.publications->PublicationName);
  }

  RecordBuilder builder_;
  OrderLedgers& ledgers_;
  InsertionMasters& masters_;
  const Order& order_;
  const ReservationTextRecord& terms_;
  const VendorRecord& vendor_;
  const MediaTypeRecord& mediaType_;
  // This and the style are initialised from terms_, and members are initialised in the order of
  // declaration, so both must stay below it.
  const WhoBills whoBills_;
  const BillingStyle style_;
  CodeTexts spaceTexts_;
  CodeTexts colorTexts_;
  MonthGroup month_;
  BillingGroup summary_;
};

class InsertionPosting final : public PostingRun {
 public:
  explicit InsertionPosting(Context& context)
      : PostingRun(context, InsertionTexts),
        controls_(context),
        insertions_(context),
        masters_(context) {
    insertions_.ReadAhead();
  }

 private:
  FileList KeyedFiles() override {
    return FileList(controls_, insertions_, masters_.reservations, masters_.publications,
                    files_.billing, files_.payables, files_.mediaTypes, files_.vendors,
                    files_.campaigns, files_.products, masters_.spaces, masters_.colors);
  }

  DataFile& Orders() override { return controls_; }

  Order CurrentOrder() override {
    const ReservationKey& key = controls_->Reservation;
    // PostFlag and PostedBillingCount are bound to the control file's buffer, unlike the copied
    // codes. Changing them changes that buffer, and they belong to this order only until another
    // control record is read.
    return {.OrderReference = OrderReferenceOf("P", controls_->InsertionOrderNumber),
            .ClientCode = key.ClientCode,
            .MediaType = key.MediaType,
            .VendorCode = key.VendorCode,
            .PublicationCode = key.PublicationCode,
            .OrderDate = controls_->OrderDate,
            .CurrentRevision = controls_->CurrentRevision,
            .CancelFlag = controls_->CancelFlag,
            .PostFlag = controls_->PostFlag,
            .PostedBillingCount = controls_->PostedBillingCount};
  }

  void ShowStatusLine() override {
    const ReservationKey& key = controls_->Reservation;
    const DateField& date = controls_->OrderDate;
    ShowCounterLine<StatusPattern>(context_.display, key.ClientCode, key.MediaType, key.VendorCode,
                                   key.PublicationCode, controls_->InsertionOrderNumber,
                                   Text<5>(date.MonthAndDay(context_.parameters.MonthFirst())),
                                   date.Year);
  }

  std::optional<PostingMessage> CheckOrderMasters(const Order& order) override {
    // The reservation key has to be in the buffer before the read. The first check that fails
    // decides the message.
    masters_.reservations->Reservation = controls_->Reservation;
    if (!masters_.reservations.ReadKey()) return ReservationTextMissing;
    if (const auto missing = PostingRun::CheckOrderMasters(order)) return missing;
    // An order may do without a publication; PublisherLine then names the vendor.
    if (IsBlank(order.PublicationCode)) return std::nullopt;
    masters_.publications->VendorCode = order.VendorCode;
    masters_.publications->PublicationCode = order.PublicationCode;
    if (!masters_.publications.ReadKey()) return PublicationMissing;
    return std::nullopt;
  }

  void AddRecords(const Order& order, OrderLedgers& ledgers) override {
    InsertionOrderPosting posting(context_, files_, masters_, order, ledgers);
    insertions_->Reservation = controls_->Reservation;
    insertions_->InsertionOrderNumber = controls_->InsertionOrderNumber;
    // Finds the first record at or after the order's key, which may already belong to another
    // order. An order without insertions thus adds no records.
    bool more = insertions_.ReadGreaterEqual(InsertionRecord::ByOrder) && InsertionIsOfOrder();
    while (more) {
      // A copy is needed, because the following read replaces the buffer with the next insertion.
      const InsertionRecord insertion = *insertions_;
      more = insertions_.Next(InsertionRecord::ByOrder) && InsertionIsOfOrder();
      // The pointer leads into the file's buffer and holds only for this call. It is null after
      // the order's last insertion, even if the file goes on with another order, and that closes
      // the last groups.
      posting.PostInsertion(insertion, more ? &*insertions_ : nullptr);
    }
  }

  bool InsertionIsOfOrder() const {
    return insertions_->InsertionOrderNumber == controls_->InsertionOrderNumber;
  }

  File<OrderControlRecord> controls_;
  File<InsertionRecord> insertions_;
  InsertionMasters masters_;
};

}  // namespace

std::unique_ptr<Program> MakeInsertionPosting(Context& context) {
  return std::make_unique<InsertionPosting>(context);
}

}  // namespace mo
