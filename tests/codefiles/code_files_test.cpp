/*
 * Runs the code-file programs on scripted keys against a fresh agency and compares what they leave
 * in their files with the expected record images, padding included. A script mixes keys with
 * checks, so a check sees the screen as the keys before it left it. Images come back in key order,
 * which is why some checks can pick a record by its index.
 */
#include "codefiles/code_programs.h"
#include "codefiles/layout_programs.h"
#include "codefiles/publication_program.h"
#include "codefiles/records.h"
#include "support/agency.h"

namespace mo::test {
namespace {

using testing::ElementsAre;

TEST(Layouts, AreMadeBlankWhenMissingAndStoredInTheirOwnOrder) {
  Agency agency;
  agency.PutImages("MOPARAMS", {"BCO", "PRO"});
  agency.Run(MakeSpaceReservationLayout,
             {ShowsAt({4, 1}, "First line to use                      Publication name prints on "),
              "{F9}", CursorAt({3, 27}), "66\n2\n60\n0\n5\n9\n20\n62\nUs\n\n\n\n\n",
              CursorAt({13, 32}), "Title\n\n\nHead\n\n\nFoot{PgDn}", CursorAt({23, 31}), "7\n"});
  // The 759 characters are 3 for PRS, 14 for seven numbers, then 250, 90, 237, 7 and 158. Numbers
  // are zero-filled, so 2 becomes 02, and the 62 that was typed before the texts is stored behind
  // the 7 of the last page, as 0000762.
  EXPECT_THAT(agency.Images("MOPARAMS"),
              ElementsAre(LeftAligned("BCO", 759), LeftAligned("PRO", 759),
                          "PRS66026000050920" + LeftAligned("Us", 250) + LeftAligned("Title", 90) +
                              LeftAligned("Head", 237) + "0000762" + LeftAligned("Foot", 158)));
}

TEST(Layouts, RefuseLinesThatDoNotFitTheOnesBefore) {
  Agency agency;
  // A row is accepted up to its last value, and its position is that of the field that refuses
  // this value. Equal lines do not pass, as the repeated 12 and 14 show, and after 10 a 39 is
  // refused where 40 is taken.
  const std::vector<std::pair<std::string, Position>> refused{
      {"35\n", {3, 27}},
      {"66\n66\n", {4, 27}},
      {"66\n10\n39\n", {5, 27}},
      {"66\n10\n66\n", {5, 27}},
      {"66\n10\n40\n9\n", {6, 27}},
      {"66\n10\n40\n12\n12\n", {3, 71}},
      {"66\n10\n40\n0\n12\n12\n", {4, 71}},
      {"66\n10\n40\n0\n0\n40\n", {4, 71}},
      {"66\n10\n40\n0\n0\n14\n14\n", {5, 71}},
      {"66\n10\n40\n0\n0\n14\n15\n40\n", {6, 71}}};
  for (const auto& [keys, place] : refused) {
    agency.Run(MakeInsertionOrderLayout, {keys, CursorAt(place), "{F9}", CursorAt(place), "{Esc}"});
  }
  EXPECT_THAT(agency.Images("MOPARAMS"), ElementsAre(LeftAligned("PRO", 759)));
}

TEST(Layouts, DoNotSetBackACounterThatAnotherStationAdvanced) {
  Agency agency;
  agency.LoadSampleMasters();
  OrderLayoutRecord layout = agency.All<OrderLayoutRecord>()[0];
  layout.NextNumber = "05555";
  // The refused save shows the stored record in place of the typed one, so 72 has to be typed
  // again before the second {F9} can write it beside the advanced counter.
  agency.Run(MakeBroadcastOrderLayout, {"72", Do([&] { agency.Put(layout); }), "{F9}",
                                        Shows("another station"), " ", Shows("05555"), "72{F9}"});
  layout.LinesPerPage = "72";
  EXPECT_EQ(agency.Images("MOPARAMS")[0], ImageOf(layout));
}

TEST(Publications, MustNameAVendorOnFile) {
  Agency agency;
  agency.LoadSampleMasters();
  // The 0 on row 16 and the x on row 18 hold the cursor there until 1200 and y are typed over
  // them.
  agency.Run(MakePublications,
             {"{F1}", Shows("<F4>=List"), "none\n", ShowsAt({6, 39}, "*** Not in file ***"), "{F9}",
              CursorAt({6, 33}), "{F4}t\n", ShowsAt({6, 39}, "Trailhead Publishing"), Lacks("<F4>"),
              "day\nDaily\n\n\n\n\n0\n", CursorAt({16, 33}), "1200\nx\n", CursorAt({18, 33}), "y\n",
              "{Esc}{F4}{F9}", ShowsAt({6, 39}, "Port Alder Courier Co."), "{Esc}{Esc}"});
  EXPECT_EQ(agency.Images("MOPUBL")[2], LeftAligned("TRAIDAY Daily", 145) + "      1200Y");
}

TEST(SpaceAndColorCodes, GoToTheirOwnFilesAndNeedADescription) {
  Agency agency;
  agency.Run(MakeSpaceCodes, {ShowsAt({9, 1}, "               Space code   __"), "{F1}1{F9}",
                              CursorAt({11, 29}), "One\n{Esc}{Esc}"});
  agency.Run(MakeColorCodes, {ShowsAt({12, 1}, "                 Description  _____"), "{F1}",
                              CursorAt({10, 31}), "r\nRed\n{Esc}{Esc}"});
  EXPECT_THAT(agency.Images("MOSPACE"), ElementsAre(LeftAligned("1 One", 27)));
  EXPECT_THAT(agency.Images("MOCOLORS"), ElementsAre(LeftAligned("R Red", 27)));
}

}  // namespace
}  // namespace mo::test
