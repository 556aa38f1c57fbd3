/*
 * Builds the sample contracts, orders and insertions that posting tests put into the files, runs a
 * posting program over them, and turns the resulting records into short texts to compare. The
 * builders only fill in records; a test has to put them before it calls Post. Post clears the fake
 * printer's paper first, so checks of the paper see the latest run alone, while the record readers
 * show whatever the files now hold.
 */
#include "posting_fixture.h"

#include "arithmetic/dates.h"

namespace mo::test {

std::string With(std::string image, TextsAt texts) {
  // Each text overwrites as many places as it has characters, so the image keeps its length if the
  // text ends within it. Where texts overlap, the later one stands.
  for (const auto& [offset, text] : texts) image.replace(offset, text.size(), text);
  return image;
}

ContractTextRecord Contract(std::string_view number, std::string_view detailLevel) {
  ContractTextRecord contract;
  contract.ContractNumber = number;
  contract.ClientCode = "0010";
  contract.MediaType = "RADIO";
  contract.VendorCode = "KQLB";
  contract.DetailLevel = detailLevel;
  contract.PrintedDate = DateField::FromCompact("870315");
  contract.PostFlag.Set(true);
  contract.BillWhen = "B";
  return contract;
}

BuyLineRecord BuyLine(std::string_view number, std::string_view monday, std::string_view weeks,
                      std::string_view spotsPerWeek, std::string_view rate) {
  BuyLineRecord line;
  line.ContractNumber = number;
  line.StartDate = DateField::FromCompact(monday);
  line.ProgramDaypartStation = "Morning drive";
  line.TimePeriod = "6-10 AM";
  line.SpotLength = " :30";
  line.SpotRate.SetRightAligned(rate);
  line.SpotsPerWeek.SetRightAligned(spotsPerWeek);
  // The one string gives the number of weeks, their letters and their dates: "YY" from 870323 is
  // two weeks, dated 870323 and 870330.
  line.WeekCount = std::to_string(weeks.size());
  for (size_t w = 0; w < weeks.size(); ++w) {
    line.WeekFlags[w].letter = weeks.substr(w, 1);
    line.WeekDates[w] = AddDays(monday, 7 * static_cast<int64_t>(w));
  }
  return line;
}

OrderControlRecord InsertionOrder(std::string_view number) {
  OrderControlRecord order;
  // The key is read by position, so the blanks after TV and DAY are needed to bring the codes and
  // the number to their places.
  order.Reservation = FromImage<ReservationKey>(Concat("0010TV          COURDAY ", number));
  order.InsertionOrderNumber = number;
  order.OrderDate = DateField::FromCompact("880215");
  order.PostFlag.Set(true);
  return order;
}

ReservationTextRecord Terms(const OrderControlRecord& order, std::string_view orderType,
                            std::string_view detailLevel) {
  ReservationTextRecord terms;
  // The key is copied, so a later change to the order's reservation leaves these terms under the
  // old one.
  terms.Reservation = order.Reservation;
  terms.OrderType = orderType;
  terms.DetailLevel = detailLevel;
  terms.Commission = "15.00";
  return terms;
}

InsertionRecord Insertion(const OrderControlRecord& order, std::string_view date,
                          std::string_view times, std::string_view rate) {
  InsertionRecord insertion;
  insertion.Reservation = order.Reservation;
  insertion.InsertionOrderNumber = order.InsertionOrderNumber;
  insertion.InsertionDate = DateField::FromCompact(date);
  insertion.BillingMonth = insertion.InsertionDate.Month;
  insertion.BillingYear = insertion.InsertionDate.Year;
  insertion.AdCaption = "Wake up";
  insertion.Space.SpaceCode = "FP";
  insertion.ColorCode = "BW";
  insertion.Times = times;
  insertion.UnitRate.SetRightAligned(rate);
  return insertion;
}

PostingTest::PostingTest() {
  LoadSampleMasters();
}

Outcome PostingTest::Post(const ProgramFactory& program, const Script& script) {
  CommonBlock block = Block("MU");
  block.CommonPrinterCodes = {"<1>", "<2>", "<3>"};
  block.CommonPrinterFaultText = "Check the printer.";
  printer.paper.clear();
  return RunFrom(block, program, script);
}

Script PostingTest::Errors(int count) {
  // The count is padded to three places, as in "  4 error(s)". The x is a key the prompt does not
  // accept, and Esc then ends it.
  return {
      ShowsAt({8, 1}, RightAligned(std::to_string(count), 3) +
                          " error(s) detected in posting.  Be sure to review the posting report."),
      ShowsAt({10, 1}, "    Press <Esc> to continue...."), "x{Esc}"};
}

Texts PostingTest::Payables() const {
  Texts texts;
  for (const auto& record : All<PayableOrderRecord>()) {
    // Amounts are right-aligned in their fields, so they are trimmed: "    1275.00" becomes
    // "1275.00".
    texts.push_back(Concat(Trim(record.PayableReference), " ", Trim(record.PayableAmount), " ",
                           record.PayableDueDate.Shown(true)));
  }
  return texts;
}

Texts PostingTest::Billings() const {
  Texts texts;
  for (const auto& record : All<MediaBillingRecord>()) {
    texts.push_back(Concat(Trim(record.BillingReference), " ", Trim(record.GrossAmount), " ",
                           record.BillMonth, "-", record.BillYear));
  }
  return texts;
}

Texts PostingTest::Description(size_t index) const {
  const MediaBillingRecord record = All<MediaBillingRecord>().at(index);
  Texts lines;
  // Only the right side is trimmed, because the indent of detail lines such as "  Color: Black and
  // white" is part of what tests check.
  for (const auto& line : record.BillingDescription) lines.emplace_back(TrimRight(line));
  return lines;
}

void PostingTest::ExpectReport(std::string_view name) const {
  EXPECT_EQ(printer.paper, ReadFile(SourcePath(Concat("tests/posting/reports/", name, ".txt"))));
  EXPECT_EQ(CopyFile(), printer.paper);
}

}  // namespace mo::test
