#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/broadcast_records.h"
#include "base/insertion_records.h"
#include "posting/broadcast_posting.h"
#include "posting/insertion_posting.h"
#include "posting/records.h"
#include "support/agency.h"

namespace mo::test {

using Texts = std::vector<std::string>;
using TextsAt = std::initializer_list<std::pair<size_t, std::string_view>>;

/// The image with the texts put in at their offsets. Expected records are made this way, and not
/// from the record layouts, so that they check those too.
std::string With(std::string image, TextsAt texts);

/// A flagged contract of client 0010 for RADIO (method G, 17.65%) with KQLB (commission 15%, 2%
/// discount in 10 days, due in 30), printed on 15 March 1987 and without a subject.
ContractTextRecord Contract(std::string_view number, std::string_view detailLevel);

/// A line with a letter for each week from that Monday on. A contract's lines go by their Mondays.
BuyLineRecord BuyLine(std::string_view number, std::string_view monday, std::string_view weeks,
                      std::string_view spotsPerWeek, std::string_view rate);

/// A flagged order of client 0010 for TV (method C, 5%) in COUR DAY (terms as KQLB's).
OrderControlRecord InsertionOrder(std::string_view number);
ReservationTextRecord Terms(const OrderControlRecord& order, std::string_view orderType,
                            std::string_view detailLevel);
/// An insertion that is billed in its own month. The date is YYMMDD.
InsertionRecord Insertion(const OrderControlRecord& order, std::string_view date,
                          std::string_view times, std::string_view rate);

/// The sample's master files, and printer codes that can be read.
class PostingTest : public testing::Test, public Agency {
 protected:
  PostingTest();

  Outcome PostContracts(const Script& script = {}) { return Post(MakeBroadcastPosting, script); }
  Outcome PostInsertions(const Script& script = {}) { return Post(MakeInsertionPosting, script); }
  /// Runs with source "M" and status "U", on fresh paper.
  Outcome Post(const ProgramFactory& program, const Script& script = {});

  /// The script of a run that ends with that many errors.
  static Script Errors(int count);

  /// "B123-8703 1275.00 04-30-87": the reference, the amount and the due date.
  Texts Payables() const;
  /// "B123-8703-001 1500.00 03-87": the reference, the gross and the bill month.
  Texts Billings() const;
  /// The description of the billing record with this index, without trailing blanks.
  Texts Description(size_t index) const;

  /// "N/5  ": the flag and the count of each order.
  template <class Record>
  Texts Marks() const {
    Texts marks;
    for (const Record& order : All<Record>()) {
      marks.push_back(Concat(order.PostFlag.letter, "/", order.PostedBillingCount));
    }
    return marks;
  }

  template <class Record>
  void FlagAll() const {
    for (Record order : All<Record>()) {
      order.PostFlag.Set(true);
      Put(order);
    }
  }

  std::string CopyFile() const { return ReadFile(Directory() / "MOPSTA01.DAT"); }
  /// Both the paper and the copy file hold exactly this file of reports/.
  void ExpectReport(std::string_view name) const;
};

}  // namespace mo::test
