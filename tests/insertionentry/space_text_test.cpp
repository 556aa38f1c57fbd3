/*
 * Checks how a typed space size is read, by comparing both its fixed-width stored image and the
 * text shown for it, and which sizes are refused.
 */
#include "insertionentry/space_text.h"

#include <gtest/gtest.h>

namespace mo {
namespace {

TEST(SpaceText, ReadsASizeHoweverItIsWorded) {
  struct Case {
    std::string_view typed, stored, shown;
  };
  // Half columns round to the even number: 2.5 gives 2, but 3.5 gives 4. Longer texts drop the
  // blanks, as in 10X12.25IN.
  for (const auto& [typed, stored, shown] : std::to_array<Case>({
           {"2X5.5I", "   2    5.5I", "2 X 5.5 IN"},
           {"2 COL 5.50\"", "   2   5.50I", "2 X 5.5 IN"},
           {"2 X 5.5.5 I", "   2    5.5I", "2 X 5.5 IN"},
           {"10X150 LINES", "  10    150L", "10 X 150 LN"},
           {"2.5 12.0 L", "   2   12.0L", "2 X 12 LN"},
           {"3.5X.25IN", "   4    .25I", "4 X .25 IN"},
           {"10 12.25 I", "  10  12.25I", "10X12.25IN"},
           {"99X123.456I", "  99123.456I", "99X123.456IN"},
       })) {
    const auto space = ParseSpaceSize(typed);
    ASSERT_TRUE(space) << typed;
    EXPECT_EQ(ImageOf(*space), stored);
    EXPECT_EQ(FormatSpaceText(*space), shown);
  }
}

TEST(SpaceText, RefusesWhatIsMissingOrOutOfRange) {
  // 0.5 columns would round to 0, and lines must be whole: 150.5L fails although 12.0 L is read.
  for (const char* typed :
       {"FULL", "12 X", "12 IN", "2 X 5", "2 L 5", "0.5 X 5 I", "100 X 5 I", "2 X 0 I", "2 X . I",
        "2X999.1I", "2 X 1000 L", "2X150.5L", "2X00000005I"}) {
    EXPECT_FALSE(ParseSpaceSize(typed)) << typed;
  }
}

}  // namespace
}  // namespace mo
