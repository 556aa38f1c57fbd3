#include "base/broadcast_records.h"
#include "base/insertion_records.h"
#include "purge/purge_program.h"
#include "purge/purge_steps.h"
#include "suite/data_directory.h"
#include "support/agency.h"
#include "support/processes.h"

namespace mo::test {
namespace {

using testing::ElementsAre;

const std::string BothCutoffs = "7\n1\n26\n7\n1\n26\ny\n";

ReservationKey Reservation(std::string_view number) {
  return {.ClientCode = Text<4>("C"), .SpaceReservationNumber = Text<5>(number)};
}

/// `marks` are the print request and the post flag. Each order names a campaign and a product
/// of its own, so these show which texts were kept.
void AddReservation(const Agency& agency, std::string_view number, const char* date,
                    std::string_view order, std::string_view marks) {
  const ReservationKey key = Reservation(number);
  const Text<4> code(number);
  agency.Put(ReservationTextRecord{.Reservation = key, .CampaignCode = code, .ProductCode = code});
  if (date != nullptr) {
    agency.Put(InsertionRecord{.Reservation = key,
                               .InsertionDate = DateField::FromCompact(date),
                               .InsertionOrderNumber = Text<5>(order)});
  }
  if (!marks.empty()) {
    agency.Put(OrderControlRecord{.Reservation = key,
                                  .InsertionOrderNumber = Text<5>(order),
                                  .PostFlag = {Text<1>(marks.substr(1))},
                                  .PrintRequestFlag = {Text<1>(marks)}});
  }
}

void AddContract(const Agency& agency, std::string_view number, const char* end,
                 std::string_view marks, bool printed = true) {
  if (end != nullptr) {
    agency.Put(
        BuyLineRecord{.ContractNumber = Text<5>(number), .EndDate = DateField::FromCompact(end)});
  }
  if (marks.empty()) return;
  agency.Put(
      ContractTextRecord{.ContractNumber = Text<5>(number),
                         .ClientCode = Text<4>("C"),
                         .CampaignCode = Text<4>(number),
                         .PrintedDate = DateField::FromCompact(printed ? "260101" : "      "),
                         .PostFlag = {Text<1>(marks.substr(1))},
                         .PrintRequestFlag = {Text<1>(marks)}});
}

void Fill(const Agency& agency) {
  AddReservation(agency, "a", "260630", "1", "NN");  // old and done: removed
  AddReservation(agency, "b", "260700", "2", "NN");  // all of July counts as before the 1st
  AddReservation(agency, "c", "260701", "3", "NN");  // on the cut-off
  AddReservation(agency, "d", "250101", "", "");     // on no order
  AddReservation(agency, "e", "250101", "5", "");    // its order is missing
  AddReservation(agency, "f", "250101", "6", "NY");  // to be posted
  AddReservation(agency, "g", "250101", "7", "YN");  // to be printed again
  AddReservation(agency, "h", nullptr, "8", "NY");   // emptied, and still on the bill
  AddReservation(agency, "i", nullptr, "9", "NN");   // emptied and posted: removed
  AddContract(agency, "p", "260630", "NN");          // old and done: removed
  AddContract(agency, "q", "260701", "NN");
  AddContract(agency, "r", "250101", "YN");
  AddContract(agency, "s", "250101", "NY");
  AddContract(agency, "t", "250101", "");   // its contract is missing
  AddContract(agency, "u", nullptr, "YN");  // emptied after it went to the station
  AddContract(agency, "v", nullptr, "NY");
  AddContract(agency, "w", nullptr, "YN", false);  // emptied and never printed: removed
  // A second record of four orders above, which goes as the first goes.
  for (const auto& [number, order] : {std::pair("a", "1"), {"f", "6"}}) {
    agency.Put(InsertionRecord{.Reservation = Reservation(number),
                               .InsertionDate = DateField::FromCompact("250102"),
                               .InsertionOrderNumber = Text<5>(order)});
  }
  for (const char* number : {"p", "r"}) {
    agency.Put(BuyLineRecord{.ContractNumber = Text<5>(number),
                             .StartDate = DateField::FromCompact("250101"),
                             .EndDate = DateField::FromCompact("250107")});
  }
  std::vector<std::string> codes{"X   c"};  // another client's, of the same code
  for (const char code : std::string("abcdefghipqrstuvw"))
    codes.push_back(std::string("C   ") + code);
  agency.PutImages("MOCAMP", codes);
  agency.PutImages("MOPROD", codes);
}

/// For each of the seven files, the letters of its records.
std::vector<std::string> Remaining(const Agency& agency) {
  std::vector<std::string> files;
  for (const auto& [name, at] : std::vector<std::pair<std::string, size_t>>{{"MOINSERT", 24},
                                                                            {"MOPRTEXT", 24},
                                                                            {"MOIOCTRL", 24},
                                                                            {"MOSPOT", 0},
                                                                            {"MOBCTEXT", 0},
                                                                            {"MOCAMP", 4},
                                                                            {"MOPROD", 4}}) {
    std::string& letters = files.emplace_back();
    for (const std::string& image : agency.Images(name)) letters += image[at];
  }
  return files;
}

const std::vector<std::string> AfterPurge{"cdeffg", "cdefgh",      "cfgh",  "qrrst",
                                          "qrsuv",  "cdefghqrsuv", "cdefgh"};

TEST(Purge, RemovesExactlyWhatIsOldAndDone) {
  Agency agency;
  Fill(agency);
  EXPECT_EQ(agency.Run(MakePurge, {BothCutoffs}).next, "VRXMENU");
  EXPECT_EQ(Remaining(agency), AfterPurge);
  EXPECT_FALSE(exists(agency.Directory() / "MOCPA01.DAT"));
}

TEST(Purge, WithBlankCutoffsRemovesOnlyWhatNothingUses) {
  Agency agency;
  Fill(agency);
  // The panel is looked at when the last step has come up, however that step reads its file.
  bool checked = false;
  agency.watchFileCall = [&](const FileCallState& /*call*/) {
    const Picture& screen = agency.terminal.shown;
    if (checked || RowText(screen, 13).find("old product records") == std::string::npos) return;
    checked = true;
    ShowsAt({9, 5}, " 1.  Remove old insertion text records.")(screen);
    ShowsAt({13, 5}, " 5.  Remove old product records.")(screen);
    ShowsAt({23, 34}, "Record # 23 ")(screen);  // 9 texts, 7 orders, 7 contracts
  };
  agency.Run(MakePurge, {"{PgDn}y\n"});
  EXPECT_TRUE(checked);
  EXPECT_THAT(Remaining(agency), ElementsAre("aabcdeffg", "abcdefgh", "abcfgh", "ppqrrst", "pqrsuv",
                                             "abcdefghpqrsuv", "abcdefgh"));
}

TEST(Purge, TouchesNothingWithoutAYesAndAProperDate) {
  Agency agency;
  Fill(agency);
  const auto before = Remaining(agency);
  agency.Run(MakePurge, {"1\n15\n27\n1\n15\n27\nn\n"});
  agency.Run(MakePurge, {"1\n16\n27{F9}", CursorAt({10, 56}), "{Esc}"});
  agency.Run(MakePurge, {"\n\n\n1\n\n26{F9}", CursorAt({15, 56}), "{Esc}"});
  agency.Run(MakePurge, {"7\n1\n26{F9}", CursorAt({21, 53}), "y{Esc}"});
  agency.settings.monthFirst = false;
  agency.Run(MakePurge, {CursorAt({10, 50}), "1\n2\n27\n", CursorAt({10, 56}), "{Esc}"});
  EXPECT_EQ(Remaining(agency), before);
}

TEST(Purge, StopsAtARecordThatAnotherStationHasJustChanged) {
  Agency agency;
  Fill(agency);
  // After the purge has read the first campaign, and before its delete begins a batch, during which
  // the other station's write would wait.
  agency.Before({.op = FileOp::OpReadKey, .name = "MOCP?"},
                [&] { agency.PutImages("MOCAMP", {"C   a   new"}); });
  EXPECT_TRUE(
      agency.Run(MakePurge, {BothCutoffs, Shows("Error 246"), Shows("Detail 501"), " "}).failed);
}

void ExpectFinished(const Agency& agency, int fatal) {
  EXPECT_EQ(Remaining(agency), AfterPurge) << fatal;
  EXPECT_FALSE(exists(agency.Directory() / "MOCPA01.DAT")) << fatal;
}

TEST(Purge, KilledAtAnyFileCallIsFinishedByTheNextRun) {
  int fatal = 1;
  for (;; ++fatal) {
    Agency agency;
    Fill(agency);
    const auto purge = [&] { agency.Run(MakePurge, {BothCutoffs}); };
    const bool killed = KilledBefore(agency, {.nth = fatal}, purge);
    if (killed) purge();
    ExpectFinished(agency, fatal);
    if (!killed) break;
  }
  EXPECT_GT(fatal, 33);  // every walk reads, and there are 3 + 3 + 3 + 2 + 2 + 7 + 12 deletes
}

TEST(Purge, KilledAroundTheEndOfABatchKeepsItWholeOrNotAtAll) {
  constexpr int Unused = 1'003;  // campaigns of a client who has no order, beside Fill's 18
  const auto fill = [](const Agency& agency) {
    Fill(agency);
    std::vector<std::string> campaigns;
    for (int number = 0; number < Unused; ++number)
      campaigns.push_back("Z   " + ZeroFilled(number, 4));
    agency.PutImages("MOCAMP", campaigns);
  };

  // Up to the batch's commit nothing of it is kept, and from then on all of it.
  constexpr int Batch = Purge::DeletesInABatch;
  const struct {
    FileCallAt call;
    bool committed;
  } cases[] = {
      {{FileOp::OpDelete, "MOCAMP", Batch}, false},
      {{FileOp::OpCommit, "MOCAMP", 1}, false},
      {{FileOp::OpCommit, "MOCAMP", 1, true}, true},
      {{FileOp::OpDelete, "MOCAMP", Batch + 1}, true},
  };
  for (const auto& [call, committed] : cases) {
    SCOPED_TRACE(testing::Message() << "killed at " << static_cast<int>(*call.op) << " " << call.nth
                                    << (call.after ? " after" : ""));
    Agency agency;
    fill(agency);
    ASSERT_TRUE(KilledBefore(agency, call, [&] { agency.Run(MakePurge, {BothCutoffs}); }));
    EXPECT_EQ(agency.Images("MOCAMP").size(), 18 + Unused - (committed ? Batch : 0));
    agency.Run(MakePurge, {BothCutoffs});
    ExpectFinished(agency, 0);
  }
}

/// Orders 00001 of client C are done with and have nothing left, and go; orders 00002 stay. Each
/// has the notes that posting keeps of it in Media Billing.
void FillWithNotes(const Agency& agency) {
  AddReservation(agency, "00001", nullptr, "00001", "NN");
  AddReservation(agency, "00002", "250101", "00002", "NN");
  AddContract(agency, "00001", nullptr, "NN");
  AddContract(agency, "00002", "250101", "NN");
  const auto billing = OpenKeyedFile(agency.Directory(), "MBMASTER");
  for (const char* order : {"B1", "B2", "P1", "P2"}) {
    billing->Notes().Write(Concat("billing count C   ", order), "2");
    billing->Notes().Write(Concat("billing warnings C   ", order), "2");
  }
}

/// Whether each of the orders of `FillWithNotes` is there, and whether it has both its notes.
std::vector<std::string> OrdersAndNotes(const Agency& agency) {
  const auto billing = OpenKeyedFile(agency.Directory(), "MBMASTER");
  const auto has = [&](std::string_view name) {
    return billing->Notes().Read(name).has_value() ? "+" : "-";
  };
  std::vector<std::string> orders;
  for (const auto& [file, letter] : {std::pair("MOBCTEXT", "B"), {"MOIOCTRL", "P"}}) {
    for (const char* number : {"1", "2"}) {
      const std::string order = Concat(letter, number);
      const bool there = std::ranges::any_of(agency.Images(file), [&](const std::string& image) {
        return image.find(Concat("0000", number)) != std::string::npos;
      });
      orders.push_back(Concat(order, there ? " there, notes " : " gone, notes ",
                              has(Concat("billing count C   ", order)),
                              has(Concat("billing warnings C   ", order))));
    }
  }
  return orders;
}

const std::vector<std::string> NotesBefore{"B1 there, notes ++", "B2 there, notes ++",
                                           "P1 there, notes ++", "P2 there, notes ++"};
const std::vector<std::string> NotesGoing{"B1 there, notes --", "B2 there, notes ++",
                                          "P1 there, notes --", "P2 there, notes ++"};
const std::vector<std::string> NotesAfter{"B1 gone, notes --", "B2 there, notes ++",
                                          "P1 gone, notes --", "P2 there, notes ++"};

/// An order may lose its notes before it goes, never after; those of an order that stays are
/// kept.
void ExpectNotesBesideTheirOrders(const Agency& agency) {
  const std::vector<std::string> now = OrdersAndNotes(agency);
  for (size_t order = 0; order < now.size(); ++order) {
    EXPECT_THAT(now[order],
                testing::AnyOf(NotesBefore[order], NotesGoing[order], NotesAfter[order]));
  }
}

TEST(Purge, RemovesThePostingsNotesOfAnOrderJustBeforeTheOrder) {
  const auto purge = [](Agency& agency, const Script& script = {"{PgDn}y\n"}) {
    return agency.Run(MakePurge, script);
  };
  int commits = 0;
  {
    Agency agency;
    FillWithNotes(agency);
    ASSERT_EQ(OrdersAndNotes(agency), NotesBefore);
    agency.watchFileCall = [&](const FileCallState& call) {
      commits += call.op == FileOp::OpCommit && !call.returned ? 1 : 0;
    };
    purge(agency);
    EXPECT_EQ(OrdersAndNotes(agency), NotesAfter);
  }
  int fatal = 1;
  for (bool killed = true; killed; ++fatal) {
    SCOPED_TRACE(testing::Message() << "killed at call " << fatal);
    Agency agency;
    FillWithNotes(agency);
    killed = KilledBefore(agency, {.nth = fatal}, [&] { purge(agency); });
    ExpectNotesBesideTheirOrders(agency);
    purge(agency);
    EXPECT_EQ(OrdersAndNotes(agency), NotesAfter);
  }
  EXPECT_GT(fatal, 20);
  for (int commit = 1; commit <= commits; ++commit) {
    SCOPED_TRACE(testing::Message() << "commit " << commit << " failed");
    Agency agency;
    FillWithNotes(agency);
    agency.Before({FileOp::OpCommit, "", commit}, [] {
      throw ProgramError(Error::DiskFull, "The disk is full: cannot write the file.");
    });
    EXPECT_TRUE(purge(agency, {"{PgDn}y\n", Shows("The disk is full"), " "}).failed);
    ExpectNotesBesideTheirOrders(agency);
    purge(agency);
    EXPECT_EQ(OrdersAndNotes(agency), NotesAfter);
  }
}

}  // namespace
}  // namespace mo::test
