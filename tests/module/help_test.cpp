/*
 * Reads the help file of each listed program and checks that its fields, from 1 up to the last,
 * have a hint that fits on one screen line, and that the hints stop there.
 */
#include "runtime/help.h"

#include "support/agency.h"

namespace mo::test {
namespace {

TEST(HelpFiles, HaveAHintThatFitsForEveryField) {
  // The number beside a program is its last field, so it must change together with the help file
  // when a field is added or removed.
  for (const auto& [program, fields] : std::vector<std::pair<std::string, int>>{{"KELVARDA", 99},
                                                                                {"PORSETHI", 56},
                                                                                {"NIBSOLEK", 22},
                                                                                {"DRAVETTU", 22},
                                                                                {"LOMBIREX", 22},
                                                                                {"SKEPPOLA", 9},
                                                                                {"ZEBRISKO", 7},
                                                                                {"VIRNATHO", 3},
                                                                                {"QUELLIMB", 2},
                                                                                {"BRAXENTO", 2},
                                                                                {"FENTROLA", 4},
                                                                                {"TORMAVI1", 87},
                                                                                {"RUDOMEL1", 85},
                                                                                {"WESQUIN1", 11}}) {
    const HelpFile help(SourcePath("help/" + program + ".HLP"));
    for (int field = 1; field <= fields; ++field) {
      const size_t length = help.FieldHint(field).size();
      EXPECT_TRUE(length > 0 && length <= ScreenColumns) << program << " " << field;
    }
    // An empty hint means that the field has none. Asking for one past the end, such as field 8 of
    // ZEBRISKO with its 7, catches a hint for a field that the table doesn't count.
    EXPECT_EQ(help.FieldHint(fields + 1), "") << program;
  }
}

}  // namespace
}  // namespace mo::test
