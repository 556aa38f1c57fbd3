/*
 * Runs the order release on three insertions of two reservations and compares the order numbers
 * they get with the control records in MOIOCTRL. After a plain run, the tests disturb the release
 * through the agency's file call watch: they cut it short, let another station release or write,
 * or rekey a reservation. Three of them loop over the n-th file call, n = 1, 2, ..., and stop when
 * a run ends before reaching that call, so every call of the run gets its turn.
 */
#include "suite/order_release.h"

#include "base/insertion_records.h"
#include "support/agency.h"

namespace mo::test {
namespace {

using testing::ElementsAre;

const std::string Courier = "0010NEWSPAPER   COURDAY 00001";
const std::string Trails = "0020MAGAZINE    TRAINWT 00002";
// What follows reservation and order number in a control record that was just released: the fake
// clock's date, 15 January 2027, then the flags. The Y after the date is set by the release.
const std::string Released = "011527Y N   N ";

// The key is followed by month, day and year, so day "10" gives 031027. Without an order number
// the insertion is still to be released.
InsertionRecord Insertion(std::string_view key, std::string_view day, std::string_view order = "") {
  auto insertion = FromImage<InsertionRecord>(Concat(key, "03", day, "27"));
  insertion.InsertionOrderNumber = order;
  return insertion;
}

/// Two reservations with insertions that are in no order.
struct Releasing : Agency {
  // Courier's two insertions belong in one order and the one of Trails in another, so a full
  // release makes two orders.
  Releasing() {
    LoadSampleMasters();
    PutImages("MOPRTEXT", {Courier, Trails});
    for (const char* day : {"10", "12"}) Put(Insertion(Courier, day));
    Put(Insertion(Trails, "20"));
  }

  // The default text fits whatever the number of orders, as needed where another run may have done
  // part of the work.
  Outcome Release(const std::string& outcome = " released.") {
    return Run(MakeOrderRelease, {"y", Shows(outcome), " "});
  }

  /// A whole release at another station.
  void ReleaseElsewhere() const {
    // Lends only its terminal, clock and launcher: the block passed on is that of the outer
    // agency, and so is the data directory. Its own watch is empty, so the calls of this run do
    // not set off the outer one.
    Agency other;
    other.RunFrom(Block(), MakeOrderRelease, {"y "});
  }

  std::vector<std::string> OrderNumbers() const {
    std::vector<std::string> numbers;
    for (const auto& each : All<InsertionRecord>()) numbers.emplace_back(each.InsertionOrderNumber);
    return numbers;
  }

  /// The control record of each insertion, from its date on; empty for one that has none.
  std::vector<std::string> Marks() const {
    std::vector<std::string> marks;
    for (const auto& insertion : All<InsertionRecord>()) {
      const auto key = Concat(ImageOf(insertion.Reservation), insertion.InsertionOrderNumber);
      marks.emplace_back();
      for (const std::string& order : Images("MOIOCTRL")) {
        if (order.starts_with(key)) marks.back() = order.substr(key.size());
      }
    }
    return marks;
  }

  void ExpectOneReleasedOrderEach() const {
    EXPECT_THAT(Marks(), ElementsAre(Released, Released, Released));
    EXPECT_EQ(OrderNumbers().at(0), OrderNumbers().at(1));
    // An order made twice would leave a third posted record, which the marks alone would not show.
    EXPECT_EQ(std::ranges::count_if(All<OrderControlRecord>(),
                                    [](const auto& order) { return order.PostFlag.IsSet(); }),
              2);
  }
};

TEST(OrderRelease, ReleasesNewAndChangedOrdersAndNoOthers) {
  Releasing agency;
  agency.Put(Insertion(Courier, "11", "00007"));
  const std::string emptied = Courier + "00008010527Y N2  N ";
  const std::string posted = Trails + "03001010527N N2  N ";  // has the counter's next number
  // Only the first record ends in a set change flag. Its release brings the date to 011527, turns
  // N into Y after it and the later Y into N, and keeps the other characters.
  agency.PutImages("MOIOCTRL", {Courier + "00007010527NAY12 YB", emptied, posted});

  for (const char* keys : {"xn", "{Esc}"}) agency.Run(MakeOrderRelease, {keys});
  EXPECT_EQ(agency.Images("MOIOCTRL").size(), 3U);

  EXPECT_EQ(agency.Release("3 orders released.").next, "VRXMENU");
  agency.Release("0 orders released.");
  // 03001 is taken by the posted order, so Courier's two new insertions get 03002 and the one of
  // Trails 03003. The insertion in 00007 keeps its number.
  EXPECT_THAT(agency.OrderNumbers(), ElementsAre("03002", "00007", "03002", "03003"));
  EXPECT_THAT(agency.Images("MOIOCTRL"),
              ElementsAre(Courier + "00007011527YAY12 NB", emptied, Courier + "03002" + Released,
                          posted, Trails + "03003" + Released));
  EXPECT_EQ(agency.printer.paper, "");
}

TEST(OrderRelease, FinishesARunThatWasCutShortAnywhere) {
  for (int call = 1;; ++call) {
    SCOPED_TRACE(call);
    Releasing agency;
    // Set before Start, because a program takes the watch with it when it starts.
    const auto cut = agency.Before({.nth = call}, [] { throw RunAbandoned(); });
    const auto context = agency.Start();
    agency.terminal.Play({"y "});
    // Called directly, since Agency::Run would fail the test for the keys that a cut run leaves
    // unused.
    RunProgram(*context, MakeOrderRelease);
    if (!*cut) break;

    const auto numbers = agency.OrderNumbers();
    const auto marks = agency.Marks();
    // Wherever the run was cut, an insertion that carries a number must have its control record,
    // and Courier's two insertions must be released together or not at all.
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i].empty(), IsBlank(numbers[i]));
    EXPECT_EQ(marks[0] == Released, marks[1] == Released);

    agency.watchFileCall = nullptr;
    agency.Release();
    agency.ExpectOneReleasedOrderEach();
    // Counts unposted records too, so the second run may not leave behind an order that the first
    // one began.
    EXPECT_EQ(agency.Images("MOIOCTRL").size(), 2U);
  }
}

TEST(OrderRelease, SharesTheWorkWithAReleaseAtAnyMoment) {
  for (int call = 1;; ++call) {
    SCOPED_TRACE(call);
    Releasing agency;
    const auto met = agency.Before({.nth = call}, [&] { agency.ReleaseElsewhere(); });
    agency.Release();
    agency.ExpectOneReleasedOrderEach();
    // Stands after the checks, so that the last, undisturbed round is checked as well.
    if (!*met) break;
  }
}

TEST(OrderRelease, KeepsWhatAnotherStationWritesAtAnyMoment) {
  for (int call = 1;; ++call) {
    SCOPED_TRACE(call);
    Releasing agency;
    agency.PutImages("MOIOCTRL", {Courier + "00007010527N N2  Y "});
    const auto met = agency.Before({.nth = call}, [&] {
      // Read at this very moment, so that writing it back keeps an order number that the release
      // may already have put there.
      auto insertion = agency.All<InsertionRecord>().front();
      insertion.UnitRate = "7.00";
      agency.Put(insertion);
      agency.PutImages("MOIOCTRL", {Courier + "00007010527Y N2  N "});  // emptied
    });
    agency.Release();
    // In the round that is not disturbed the rate was never changed, so the checks below would not
    // hold.
    if (!*met) break;
    EXPECT_THAT(agency.Marks(), ElementsAre(Released, Released, Released));
    EXPECT_EQ(agency.All<InsertionRecord>().front().UnitRate, "7.00");
    // The other station cleared the change flag, so the order must stay as written there, with its
    // old date 010527 and not 011527.
    EXPECT_EQ(agency.Images("MOIOCTRL").front(), Courier + "00007010527Y N2  N ");
  }
}

TEST(OrderRelease, LeavesOutAReservationThatIsBeingRekeyed) {
  Releasing agency;
  agency.watchFileCall = [&](const FileCallState& call) {
    // Acts at an add while there is no control record yet. The new text has SUN in place of DAY,
    // so the insertions under the old key lose their reservation.
    if (call.op != FileOp::OpAdd || !agency.Images("MOIOCTRL").empty()) return;
    agency.Erase(FromImage<ReservationTextRecord>(Courier));
    agency.PutImages("MOPRTEXT", {"0010NEWSPAPER   COURSUN 00001"});
  };
  agency.Release("1 order released.");
  agency.Release("Insertions of reservation 00001 were left out");
  EXPECT_THAT(agency.Marks(), ElementsAre("", "", Released));
}

}  // namespace
}  // namespace mo::test
