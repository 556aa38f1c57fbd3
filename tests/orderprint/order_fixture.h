#pragma once

#include "arithmetic/dates.h"
#include "base/broadcast_records.h"
#include "codefiles/records.h"
#include "orderprint/order_run.h"
#include "support/agency.h"

namespace mo::test {

/// An agency with a short order page, one station, and printer codes that can be seen.
class OrderFixture : public testing::Test, public Agency {
 protected:
  using Agency::Run;

  OrderFixture() {
    settings.printerCodes = {"<1>", "<2>", "<3>"};
    layout.CompanyText[0] = "   Finch & Lark";
    layout.CompanyText[2] = "Cannery Row";  // a margin of 34.5
    layout.CompanyText[3] = "Oregon 97";    // a margin of 35.5
    layout.TitleText[0] = "BROADCAST ORDER";
    layout.HeadingText[0] = "Days";
    layout.HeadingText[2] = "----";
    layout.FooterLine = "42";
    layout.FooterText[1] = "Please confirm.";
    Put(layout);

    vendor.VendorCode = "KQLB";
    vendor.VendorName = "KQLB Radio";
    vendor.VendorDiscountPercent = " 2.00";
    vendor.VendorCommissionPercent = "15.00";
    Put(vendor);
  }

  /// A contract that waits to be printed.
  static ContractTextRecord Contract(std::string_view number,
                                     std::string_view codes = "0010RADIO       KQLB") {
    auto contract = FromImage<ContractTextRecord>(Concat(number, codes));
    contract.PostFlag.Set(false);
    contract.PrintRequestFlag.Set(true);
    return contract;
  }

  /// A line that starts on a Monday and has one week for each of the flags.
  static BuyLineRecord Buy(std::string_view number, std::string_view start, std::string_view flags,
                           std::string_view spotsPerWeek = "1", std::string_view rate = "10.00") {
    const auto weeks = std::ssize(flags);
    BuyLineRecord line;
    line.ContractNumber = number;
    line.StartDate = DateField::FromCompact(start);
    line.EndDate = DateField::FromCompact(AddDays(start, weeks * 7 - 1));
    line.SpotsPerWeek.SetRightAligned(spotsPerWeek);
    line.SpotRate.SetRightAligned(rate);
    line.WeekCount = std::to_string(weeks);
    for (int week = 0; week < weeks; ++week) {
      line.WeekFlags[week].letter = flags.substr(week, 1);
      line.WeekDates[week] = AddDays(start, week * 7);
    }
    return line;
  }

  /// A run that goes to its end, on new paper.
  Outcome PrintOrders(std::string_view options = "") {
    printer.paper.clear();
    return Run(MakeOrderPrinting, {Shows("Processing complete."), " "}, options);
  }

  /// The numbers of the contracts that are ready for posting.
  std::vector<std::string> Marked() const {
    std::vector<std::string> numbers;
    for (const auto& contract : All<ContractTextRecord>()) {
      if (contract.PostFlag.IsSet()) numbers.emplace_back(contract.ContractNumber);
    }
    return numbers;
  }

  OrderLayoutRecord layout{.LayoutKey = Text<3>("BCO"),
                           .FirstLine = Text<2>("02"),
                           .LastLine = Text<2>("40"),
                           .CompanyLine = Text<2>("03"),
                           .TitleLine = Text<2>("07"),
                           .NameLine = Text<2>("09"),
                           .HeadingLine = Text<2>("20")};
  VendorRecord vendor;
};

}  // namespace mo::test
