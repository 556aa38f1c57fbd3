/*
 * Plays keys to a lookup window over 40 codes of client 0010, with a neighbour on either side that
 * must stay out, and checks the code it returns.
 */
#include "runtime/lookup_window.h"
#include "support/agency.h"

namespace mo::test {
namespace {

TEST(LookupWindow, ListsWithinItsPrefixScrollsAndNarrows) {
  Agency agency;
  std::vector<std::string> campaigns{"0009ZZZZbefore", "0011AAAAbehind"};
  for (int n = 1; n <= 40; ++n) campaigns.push_back("0010C" + ZeroFilled(n, 3) + "Campaign");
  agency.PutImages("MOCAMP", campaigns);
  const auto file = OpenKeyedFile(agency.Directory(), "MOCAMP");
  const auto pick = [&](const Script& script, const std::string& client = "0010") {
    Console console(agency.terminal, agency.clock);
    agency.terminal.Play(script);
    const auto code = LookupWindow(console, {file.get(), 32, client}, {}, {});
    EXPECT_TRUE(agency.terminal.Finish());
    EXPECT_TRUE(IsBlank(RowText(console.screen.Drawn(), 7)));
    return code.value_or("none");
  };
  EXPECT_EQ(pick({Shows("C001  Campaign"), Lacks("C015"), "{Up}\n"}), "C001");
  EXPECT_EQ(pick({"{PgDn}{Down}", Shows("C016"), Lacks("C002"), "\n"}), "C016");
  EXPECT_EQ(pick({"{PgDn}{PgDn}{PgDn}{PgDn}", Lacks("behind"), "\n"}), "C040");
  // A page is 14 rows: C001, C015, C029, back to C015, then Up to C014.
  EXPECT_EQ(pick({"{PgDn}{PgDn}{PgUp}{Up}\n"}), "C014");
  // No code begins with c03x, so Enter picks nothing; Backspace returns to C030 and Down reaches
  // C031.
  EXPECT_EQ(pick({"c03x", Shows("No code begins"), "\n{Backspace}{Down}\n"}), "C031");
  EXPECT_EQ(pick({"{Esc}"}), "none");
  EXPECT_EQ(pick({Shows("nothing to list"), " "}, "0012"), "none");
}

}  // namespace
}  // namespace mo::test
