/*
 * Prints one order from the contract that already stands in the buffer of `files.contracts`. The
 * header comes first and reads the vendor, whose commission the totals need later; then each buy
 * line prints its block and gives its gross, and the totals, remarks and signature follow. Blocks
 * ask for room before they print, which may start a continuation page. The result is a digest of
 * the printed lines, which can be compared with one taken of the stored lines.
 */
#include "orderprint/order_document.h"

#include <algorithm>
#include <array>
#include <string>

#include "arithmetic/dates.h"
#include "base/contract_lines.h"
#include "base/number_text.h"

namespace mo {
namespace {

// The patterns stand under one another as they do on the page.
// clang-format off
const PrintPattern
    FirstAddressLine (R"(To: \                       \                           Order number: \       \)"),
    ContinuationLine (R"(To: \                       \       Page ##             Order number: \       \)"),
    AddressLine      (R"(    &)"),
    AddressDateLine  (R"(    \                            \                      Order date:    \      \)"),
    AttentionLine    (R"(    Attn: &)"),
    ClientLine       (R"( Client:   \                              \          Commission:         ##.##%)"),
    MarketLine       (R"( Market:   \                              \          Cash Discount:      ##.##%)"),
    DiscountLine     (R"(                                                     Cash Discount:      ##.##%)"),
    CampaignLine     (R"( Campaign: \                              \)"),
    ProductLine      (R"( Product:  \                              \)"),
    CancelBanner     (R"(               ******** THIS ORDER CANCELS ORDER _#B& ********)"),
    ReviseBanner     (R"(         ******** THIS ORDER REVISES AND SUPERSEDES ORDER _#B& ********)"),
    BuyLine1         (R"(\                   \ \                  \  \    \  ####   ##,###,###.##  #####)"),
    BuyLine2         (R"(\                   \ \                            \)"),
    BuyLine3         (R"(\                   \ \      \ thru \      \)"),
    BuyLine4         (R"(\                   \ ------------------- Effective Weeks ------------------)"),
    WeekLine         (R"(                      &)"),
    GrossLine        (R"(                                                      Total Cost:###,###,###.##)"),
    CommissionLine   (R"(                                                      Commission:###,###,###.##)"),
    NetLine          (R"(                                                      Total  Net:###,###,###.##)"),
    FirstRemarkLine  (R"(Remarks:  &)"),
    RemarkLine       (R"(          &)");
constexpr std::string_view
    SignatureText    (R"(AUTHORIZED AGENCY SIGNATURE: __________________________________________________)");
// clang-format on

constexpr size_t OrderNumberWidth = 9;
constexpr int64_t WeeksPerLine = 8;

// The room that each block asks for.
constexpr int64_t BuyBlockLines = 12;
constexpr int64_t TotalsLines = 4;
constexpr int64_t SignatureLines = 4;  // and one for each remark

/// "123", or "123-B" with a revision letter.
std::string RevisionText(std::string_view contractNumber, std::string_view revision) {
  // Leading zeros go, but the last character stays: "00123" gives "123" and "000" gives "0".
  std::string_view number = Trim(contractNumber);
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  return IsBlank(revision) ? std::string(number) : Concat(number, "-", revision);
}

std::string DayPattern(const BuyLineRecord& line) {
  std::string pattern;
  for (const auto& spots : line.SpotsPerDay) {
    pattern.append(IsBlank(spots) ? "--" : spots.View()).append(" ");
  }
  return pattern;
}

/// The weeks in which a buy line runs.
struct EffectiveWeeks {
  int64_t count = 0;
  // Rounded up for a last line that is only partly filled: 9 weeks would need (9 + 7) / 8 = 2
  // lines.
  std::array<std::string, (WeeksPerBuy + WeeksPerLine - 1) / WeeksPerLine> WeekLines;
};

EffectiveWeeks CollectEffectiveWeeks(const BuyLineRecord& line, bool monthFirst) {
  EffectiveWeeks weeks;
  const size_t weekCount = WeeksOf(line.WeekCount);
  for (size_t week = 0; week < weekCount; ++week) {
    if (!line.WeekFlags[week].IsSet()) continue;
    // The count before its increment picks the line, so the first 8 flagged weeks go to the first
    // line and the ninth starts the second. Weeks that are skipped leave no gap.
    weeks.WeekLines[weeks.count++ / WeeksPerLine]
        .append(DateField::FromCompact(line.WeekDates[week]).MonthAndDay(monthFirst))
        .append("  ");
  }
  return weeks;
}

/// Blank lines before the last remark count.
int64_t CountRemarkLines(const ContractTextRecord& contract) {
  const auto& remarks = contract.GeneralInstructions;
  return remarks.rend() - std::find_if_not(remarks.rbegin(), remarks.rend(), IsBlank);
}

// The whole record counts, also fields that are not printed, and so does the order of the lines.
// `std::hash` promises equal results only within one run of the program, so a digest must not be
// kept for a later run.
LinesDigest WithLine(LinesDigest digest, const BuyLineRecord& line) {
  return digest * 31 + std::hash<std::string_view>()(ImageOf(line));
}

/// One order, while it is being printed.
class OrderDocument {
 public:
  // `contract_` and `vendor_` refer to the file buffers, so a later read shows through them.
  // `printedOrderNumber_` is built from `contract_` and must stay declared after it, because
  // members are initialized in the order of their declaration.
  OrderDocument(const Context& context, OrderFiles& files, OrderPaper& paper)
      : context_(context),
        files_(files),
        paper_(paper),
        contract_(*files.contracts),
        vendor_(*files.vendors),
        printedOrderNumber_(
            RightAligned("B" + RevisionText(contract_.ContractNumber, contract_.CurrentRevision),
                         OrderNumberWidth)) {}

  LinesDigest Print(OrderTotals& totals) {
    PrintOrderHeader();

    DecimalString gross = "0.00";
    LinesDigest printed = 0;
    ForEachLineOf(contract_.ContractNumber, files_.buyLines, [&](const BuyLineRecord& line) {
      gross = InRange(Sum(gross, PrintBuyLines(line)));
      ++totals.BuyLinesPrinted;
      printed = WithLine(printed, line);
    });

    const DecimalString net = PrintOrderTotals(gross);
    totals.TotalNet = InRange(Sum(totals.TotalNet, net));
    totals.TotalGross = InRange(Sum(totals.TotalGross, gross));
    ++totals.OrdersPrinted;

    PrintRemarksAndSignature();
    paper_.PrintFooterLines();
    return printed;
  }

 private:
  void PrintOrderHeader() {
    paper_.BeginPage();
    PrintVendorBlock();
    PrintClientLine();
    PrintMarketLine();
    PrintDescription(CampaignLine, files_.campaigns, contract_.CampaignCode);
    PrintDescription(ProductLine, files_.products, contract_.ProductCode);
    // The attention, campaign and product lines may be absent, so the padding has to come after
    // the last of them.
    paper_.PadToHeadingLine();
    paper_.PrintHeadingLines();
    PrintRevisionBanner();
  }

  void PrintVendorBlock() {
    files_.vendors->VendorCode = contract_.VendorCode;
    // A vendor that is not on file prints with blank fields, not with those of the vendor before.
    // The buffer must then stay untouched until the order ends, since the totals and the
    // continuation pages still use it.
    if (!files_.vendors.ReadKey()) files_.vendors.Clear();
    paper_.PrintPattern(FirstAddressLine, vendor_.VendorName, printedOrderNumber_);
    PrintAddressLines();
    if (!IsBlank(contract_.Attention)) paper_.PrintPattern(AttentionLine, contract_.Attention);
    paper_.PrintText();
  }

  /// The address moves up over its blank lines; the date stays on the second.
  void PrintAddressLines() {
    std::array<std::string_view, 3> address;
    size_t count = 0;
    for (const std::string_view line :
         {vendor_.VendorAddress1.View(), vendor_.VendorAddress2.View(),
          vendor_.VendorAddress3.View()}) {
      if (!IsBlank(line)) address[count++] = line;
    }
    if (count == 0) {
      paper_.PrintText();
    } else {
      paper_.PrintPattern(AddressLine, address[0]);
    }
    paper_.PrintPattern(AddressDateLine, address[1], DateText(context_.today));
    if (count == address.size()) paper_.PrintPattern(AddressLine, address[2]);
  }

  void PrintClientLine() {
    auto& clients = files_.clients;
    clients->ClientCode = contract_.ClientCode;
    if (!clients.ReadKey()) clients.Clear();
    paper_.PrintPattern(ClientLine, clients->ClientName, vendor_.VendorCommissionPercent);
  }

  void PrintMarketLine() {
    if (IsBlank(contract_.Market)) {
      paper_.PrintPattern(DiscountLine, vendor_.VendorDiscountPercent);
    } else {
      paper_.PrintPattern(MarketLine, contract_.Market, vendor_.VendorDiscountPercent);
    }
  }

  /// The line of the client's campaign or product, if it is on file.
  void PrintDescription(const PrintPattern& pattern, File<ClientCodeRecord>& file,
                        const Text<4>& code) {
    if (IsBlank(code)) return;
    // Codes are looked up under their client, so both parts of the key are set.
    file->ClientCode = contract_.ClientCode;
    file->Code = code;
    if (file.ReadKey()) paper_.PrintPattern(pattern, file->Description);
  }

  void PrintRevisionBanner() {
    if (IsBlank(contract_.CurrentRevision)) return;
    paper_.PrintText();
    // The banner names the revision that is replaced, not the current one: revision B of 123 that
    // replaces A names 123-A, and a blank `ReplacesRevision` leaves just 123.
    paper_.PrintPattern(contract_.CancelFlag.IsSet() ? CancelBanner : ReviseBanner,
                        RevisionText(contract_.ContractNumber, contract_.ReplacesRevision));
    paper_.PrintText();
  }

  /// Gives the gross of the buy line.
  DecimalString PrintBuyLines(const BuyLineRecord& line) {
    // Four fixed lines and two blanks leave 6 of the 12 lines for weeks, enough for 48 of them, so
    // a block of that size is not split between pages.
    MakeRoomFor(BuyBlockLines);
    const EffectiveWeeks weeks = CollectEffectiveWeeks(line, context_.parameters.MonthFirst());
    const int64_t spotsPerWeek = WholeNumber(line.SpotsPerWeek);
    // Only flagged weeks count: 5 spots a week over 9 such weeks make 45, and at a rate of 100.00
    // the line gives 4500.00.
    const int64_t totalSpots = spotsPerWeek * weeks.count;
    const auto& rotation = line.RotationInstructions;

    paper_.PrintPattern(BuyLine1, DayPattern(line), line.TimePeriod, line.SpotLength, spotsPerWeek,
                        line.SpotRate, totalSpots);
    paper_.PrintPattern(BuyLine2, rotation[0], line.ProgramDaypartStation);
    paper_.PrintPattern(BuyLine3, rotation[1], DateText(line.StartDate), DateText(line.EndDate));
    paper_.PrintPattern(BuyLine4, rotation[2]);
    for (const std::string& dates : weeks.WeekLines) {
      if (!dates.empty()) paper_.PrintPattern(WeekLine, dates);
    }
    paper_.PrintText();
    paper_.PrintText();
    return Product(line.SpotRate, std::to_string(totalSpots));
  }

  /// Gives the net of the order.
  DecimalString PrintOrderTotals(const DecimalString& gross) {
    // Negative, so that adding it gives the net: a gross of 1000.00 at 15 percent gives -150.00
    // and a net of 850.00.
    const DecimalString commission =
        Difference("0", PercentOf(gross, vendor_.VendorCommissionPercent));
    // Checked before the first amount is printed, so an order whose net overflows shows no totals.
    DecimalString net = InRange(Sum(gross, commission));
    MakeRoomFor(TotalsLines);
    paper_.PrintText();
    paper_.PrintPattern(GrossLine, gross);
    paper_.PrintPattern(CommissionLine, commission);
    paper_.PrintPattern(NetLine, net);
    return net;
  }

  void PrintRemarksAndSignature() {
    const int64_t remarkCount = CountRemarkLines(contract_);
    // Both calls must take the number of lines printed below: 3 remarks make 7. Room comes first,
    // as it may start a new page, and the padding then works on the page that the signature goes
    // on.
    MakeRoomFor(SignatureLines + remarkCount);
    paper_.PadToLastLines(SignatureLines + remarkCount);
    paper_.PrintText();
    paper_.PrintText();
    for (int64_t k = 0; k < remarkCount; ++k) {
      paper_.PrintPattern(k == 0 ? FirstRemarkLine : RemarkLine, contract_.GeneralInstructions[k]);
    }
    paper_.PrintText();
    paper_.PrintText(SignatureText);
  }

  void MakeRoomFor(int64_t lines) {
    if (!paper_.HasRoomFor(lines)) PrintContinuationPage();
  }

  void PrintContinuationPage() {
    paper_.PrintText();
    paper_.PrintText("(Continued on next page)");
    paper_.PrintFooterLines();
    paper_.BeginPage();
    // The page number is raised before it prints, so the first continuation page is page 2.
    paper_.PrintPattern(ContinuationLine, vendor_.VendorName, ++orderPageNumber_,
                        printedOrderNumber_);
    paper_.PrintText();
    paper_.PrintHeadingLines();
  }

  std::string DateText(const DateField& date) const {
    return date.Shown(!context_.parameters.FormsDayFirst());
  }

  /// An overflow carries through every later step, so it is enough to test a final result.
  DecimalString InRange(DecimalString amount) const {
    if (amount != OverflowText) return amount;
    throw ProgramError(Error::Overflow,
                       Concat("The amounts of order ", Trim(printedOrderNumber_),
                              " are too large.  It has not been marked as printed."));
  }

  const Context& context_;
  OrderFiles& files_;
  OrderPaper& paper_;
  const ContractTextRecord& contract_;
  const VendorRecord& vendor_;  // read by `PrintVendorBlock`
  std::string printedOrderNumber_;
  int64_t orderPageNumber_ = 1;
};

}  // namespace

LinesDigest PrintOrder(const Context& context, OrderFiles& files, OrderPaper& paper,
                       OrderTotals& totals) {
  // Each order gets a new object, so its page numbers start again at 1.
  return OrderDocument(context, files, paper).Print(totals);
}

// The contract number comes from the buffer, so the contract must still be there. The lines are
// chained as in `Print`, from 0 and through the same `ForEachLineOf`, so unchanged lines give the
// same digest, and a line changed, added or removed since then will in practice give another.
LinesDigest DigestOfStoredLines(OrderFiles& files) {
  LinesDigest digest = 0;
  ForEachLineOf(files.contracts->ContractNumber, files.buyLines,
                [&](const BuyLineRecord& line) { digest = WithLine(digest, line); });
  return digest;
}

}  // namespace mo
