/*
 * Plays half-random keys into the screen programs and then checks that the files still agree with
 * one another. HostileKeys mixes stray keys into a target's scripted work, Feed restarts the
 * program until the keys run out, and two checks compare buy lines with contracts and insertions
 * with reservations and orders. Each seed has its own agency, used twice: first with the sample as
 * loaded, then with what that round left, once the orders are printed and released.
 */
#include <cstdlib>
#include <map>
#include <random>

#include "base/broadcast_records.h"
#include "base/insertion_records.h"
#include "buyentry/buy_entry.h"
#include "codefiles/code_programs.h"
#include "codefiles/layout_programs.h"
#include "codefiles/publication_program.h"
#include "insertionentry/insertion_entry.h"
#include "orderprint/order_run.h"
#include "purge/purge_program.h"
#include "suite/order_release.h"
#include "support/agency.h"

// Purely random keys hardly ever save a record, so they are mixed into pieces of real work.
// For a long run, set MEDIA_ORDERS_SEEDS to the number of seeds.

namespace mo::test {
namespace {

struct Target {
  std::string name;
  ProgramFactory program;
  std::vector<std::string> work;  // its dates are valid in either order
};

void PrintTo(const Target& target, std::ostream* out) {
  *out << target.name;
}

// Pieces of work are drawn at random and with repeats, so none can count on another having run
// before it. The date 1, 2, 27 in the buy is 2 January or 1 February, depending on the seed's date
// order.
std::vector<Target> Targets() {
  const std::string buy = "\namd\n\n\n:30\n15\n2{ShiftRight}1\n2\n27\n3\n4\n27{F9} ";
  const std::string insertion = "2\n3\n27\n\n\n\n1\n1\n27\n\n\n\nA\nB\n2x5i\nbw\nn\n\n2\n9";
  const std::vector<std::string> layout{"66\n2\n60\n0\n5\n9\n20\n62{PgDn}7\n", "{F9}"};
  const std::vector<std::string> code{"{F1}a\nb{F9}{Esc}", "{F1}c\nd{F9}{Esc}",
                                      "{F4}{F9}{F2}e{F9}"};
  return {
      {"KELVARDA",
       MakeBuyEntry,
       {"{F1}\n10\ntv\nkvnt\n" + buy, "{F1}1001\n20\nradio\nkzfm\nX" + buy,
        "{F1}1002\n\n\nkqlb\n" + buy, "{F4}{F9}{F7}{F2}1002{F9}",
        "{F4}{F9}{F2} \n20\nradio{PgDn}\nNew\n\nNew{F9} ", "{F4}{F9}{F2}\n\n\nkvnt{F9}",
        "{F4}{F9}{F7}{F2}{PgDn}new\nNew\n\n\n\n\n\n\ny{F9}"}},
      {"PORSETHI",
       MakeInsertionEntry,
       {"{F1}\n10\nnewspaper\ncour\nday\n" + insertion + "{F9} ", "{F1}2001\n" + insertion + "{F9}",
        "{F1}2002\n{Up}{Up}cour\nsun\n" + insertion + "{F9}", "{F4}{F9}{F7}{F2}2002{F9}",
        "{F4}{F9}{F2}2002\n{Up}{Up}cour\n \n{F9}", "{F4}{F9}{F2} \n30\ntv{F9}New\nNew{F9} ",
        "{F4}{F9}{F2}{PgDn}{PgUp}y{F9}",
        "{F4}{F9}{F2}{PgDn}{PgUp}{ShiftTab}{ShiftTab}{ShiftTab} {F9}"}},
      {"SKEPPOLA", MakePublications, {"{F1}cour\nx\nX{F9}{Esc}", "{F4}{F9}{F2}trai{F9}"}},
      {"VIRNATHO", MakeDaypartCodes, code},
      {"QUELLIMB", MakeSpaceCodes, code},
      {"BRAXENTO", MakeColorCodes, code},
      {"NIBSOLEK", MakeBroadcastOrderLayout, layout},
      {"DRAVETTU", MakeSpaceReservationLayout, layout},
      {"LOMBIREX", MakeInsertionOrderLayout, layout},
      {"ZEBRISKO", MakePurge, {"1\n1\n27\n1\n1\n27\ny\n", "{PgDn}y\n"}},
  };
}

// Joins 40 pieces of work. The standard fixes the output of mt19937 but not that of the library's
// distributions, so taking the remainder keeps a seed's keys the same on every platform.
std::string HostileKeys(const std::vector<std::string>& work, std::mt19937& random) {
  const std::vector<std::string> strays{
      "\n",     "\n\n\n", "{Tab}", "{ShiftTab}",  "{Up}",    "{PgUp}",    "{PgDn}", "{ShiftRight}",
      "{Left}", "{End}",  "{Del}", "{Backspace}", "{Ins}",   "{ShiftF1}", "{Esc}",  "{F1}",
      "{F2}",   "{F3}y",  "{F4}",  "{F4}\n",      "{F5}",    "{F6}",      "{F7}",   "{F8}",
      "{F9}",   "{F10}",  "?",     " ",           "0",       "1",         "31",     "99",
      ".",      "r",      "y",     "n",           "\xFF\x01"};
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[random() % from.size()];
  };
  std::string keys;
  for (int piece = 0; piece < 40; ++piece) {
    // The shift gives 4, 8, 16, 32, 64 or 128, so one piece is broken up about every fourth
    // character while another is hardly touched and can get through to its save.
    const size_t rarity = 4U << random() % 6;
    bool inName = false;
    for (const char c : pick(work)) {
      // A stray may come before an opening brace but not inside the braces, where it would tear a
      // name such as {F9} apart.
      if (!inName && random() % rarity == 0) keys += pick(strays);
      keys += c;
      inName = c == '{' || (inName && c != '}');
    }
    for (size_t count = random() % 8; count > 0; --count) keys += pick(strays);
    keys += "{Esc}{Esc}{Esc}";
  }
  return keys;
}

/// Starts the program again and again until the keys are used up; the terminal then hangs up.
void Feed(Agency& agency, const ProgramFactory& program, const std::string& keys) {
  agency.terminal.Play({keys});
  try {
    // A normal exit starts a new run on the same files with the keys that remain. Another exit
    // code ends the loop and fails the test, so the one good end is TerminalLost.
    while (RunProgram(*agency.Start(), program) == EXIT_SUCCESS) {
    }
    ADD_FAILURE() << "The program took its error exit.";
  } catch (const TerminalLost&) {
    SUCCEED();
  }
}

void ExpectLinesAgreeWithTheirContracts(const Agency& agency) {
  const auto header = [](const auto& record) {
    return Concat(record.ClientCode, record.MediaType, record.VendorCode, record.Attention);
  };
  std::map<Text<5>, std::string> headers;
  for (const auto& contract : agency.All<ContractTextRecord>()) {
    headers[contract.ContractNumber] = header(contract);
  }
  for (const auto& line : agency.All<BuyLineRecord>()) {
    // A line whose contract is gone fails too: the map then gives an empty header, which the
    // line's own fixed-width codes can't equal.
    EXPECT_EQ(header(line), headers[line.ContractNumber]) << line.ContractNumber.View();
  }
}

void ExpectInsertionsAgreeWithTheirReservations(const Agency& agency) {
  const auto keys = [&](std::string_view file, size_t length) {
    std::vector<std::string> images = agency.Images(file);
    // Cut to its key, an image can be compared with what an insertion holds: the reservation key,
    // and for MOIOCTRL five more bytes of order number.
    for (std::string& image : images) image.resize(length);
    return images;
  };
  const auto reservations = keys("MOPRTEXT", sizeof(ReservationKey));
  const auto orders = keys("MOIOCTRL", sizeof(ReservationKey) + 5);
  for (const auto& insertion : agency.All<InsertionRecord>()) {
    const std::string key(ImageOf(insertion.Reservation));
    EXPECT_THAT(reservations, testing::Contains(key));
    // Without an order number there is no order to look for yet.
    if (IsBlank(insertion.InsertionOrderNumber)) continue;
    EXPECT_THAT(orders, testing::Contains(Concat(key, insertion.InsertionOrderNumber)));
  }
}

class HostileUse : public testing::TestWithParam<Target> {};

TEST_P(HostileUse, BreaksNothing) {
  const char* wanted = std::getenv("MEDIA_ORDERS_SEEDS");
  const int seeds = wanted == nullptr ? 4 : std::stoi(wanted);
  int writes = 0;
  for (int seed = 0; seed < seeds && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Agency agency;
    agency.LoadSample();
    // Of the default four seeds, 0 and 2 put the month first, 1 and 3 the day, and 3 also runs
    // without billing.
    agency.settings.monthFirst = seed % 2 == 0;
    agency.settings.billing = seed % 4 != 3;
    for (const bool ordersAreOut : {false, true}) {
      // Takes the counter off, so that the writes of the printing and the release don't pass for
      // work done by the keys.
      agency.watchFileCall = nullptr;
      if (ordersAreOut) {
        agency.Run(MakeOrderPrinting, {" "});
        agency.Run(MakeOrderRelease, {"y "});
      }
      agency.watchFileCall = [&](const FileCallState& call) {
        if (call.op == FileOp::OpAdd || call.op == FileOp::OpRewrite) ++writes;
      };
      Feed(agency, GetParam().program, HostileKeys(GetParam().work, random));
      ExpectLinesAgreeWithTheirContracts(agency);
      ExpectInsertionsAgreeWithTheirReservations(agency);
    }
  }
  EXPECT_GT(writes, 10 * seeds) << "The keys no longer get any work done.";
}

INSTANTIATE_TEST_SUITE_P(ScreenPrograms, HostileUse, testing::ValuesIn(Targets()));

}  // namespace
}  // namespace mo::test
