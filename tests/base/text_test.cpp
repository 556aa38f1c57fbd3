/*
 * Checks the conversions between numbers, text and screen bytes that the screens and reports
 * depend on. Numbers go to text and back, print patterns lay out text and numbers in fixed
 * columns, and the code page maps bytes to UTF-8 and back. Most tests are tables of input and
 * expected output, so a new edge case is usually one more row.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/print_pattern.h"
#include "runtime/code_page.h"

namespace mo {
namespace {

TEST(NumberText, IsTheStandardFormWithoutABlank) {
  // The zero before the point is dropped, so 0.5 gives ".5", but zero itself stays "0". 1e15 is
  // still written in full, while 1.5e20 takes an exponent marked with D.
  for (const auto& [number, text] :
       std::vector<std::pair<double, std::string>>{{0, "0"},
                                                   {100, "100"},
                                                   {-1, "-1"},
                                                   {0.5, ".5"},
                                                   {-2.25, "-2.25"},
                                                   {0.05, ".05"},
                                                   {3 * 3.1, "9.3"},
                                                   {1e15, "1000000000000000"},
                                                   {1.5e20, "1.5D+20"}}) {
    EXPECT_EQ(NumberText(number), text);
  }
}

TEST(NumberValue, ReadsWhatAFieldBeginsWith) {
  // Reading stops at the first character that cannot continue the number: "1e5" is 1, as no
  // exponent is read, and "12.5.7" stops at the second point. Blanks are skipped even between
  // digits, so "1 2.5" is 12.5. A field with no digits is 0.
  const std::pair<std::string_view, double> cases[] = {{"  -12.50 ", -12.5},
                                                       {"15%", 15},
                                                       {"R ", 0},
                                                       {"85.", 85},
                                                       {"-.5", -0.5},
                                                       {".", 0},
                                                       {"-", 0},
                                                       {"+2.5", 2.5},
                                                       {"1 2.5", 12.5},
                                                       {"1e5", 1},
                                                       {"2.5e3", 2.5},
                                                       {"12.5.7", 12.5},
                                                       {"0.1", 0.1},
                                                       {"1234567.89", 1234567.89},
                                                       {"00000000000000000000000.25", 0.25}};
  for (const auto& [text, value] : cases) EXPECT_EQ(NumberValue(text), value) << text;
  // A negative zero equals zero in a comparison, so only its sign bit can show that the minus was
  // kept.
  EXPECT_TRUE(std::signbit(NumberValue("-0.0")));
  // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(WholeNumber("2.5"), 2);
  EXPECT_EQ(WholeNumber("3.5"), 4);
}

TEST(PrintPattern, FillsTextFields) {
  // The backslashes count towards the width, so the first field is four wide and pads "ab", and
  // the second is two wide and cuts "long" to "lo". An ampersand takes the whole text with its
  // trailing blanks. An underscore makes the next character literal, and a backslash without a
  // partner prints as itself.
  EXPECT_EQ(FormatPattern(R"([\  \|\\|&] _#_& \x)", "ab", "long", "whole  "),
            R"([ab  |lo|whole  ] #& \x)");
  // The underscore keeps the point out of the number field, so 3 prints as " 3" followed by a
  // plain point.
  EXPECT_EQ(FormatPattern("##_.  & #:#, done.", 3, 42, 1, 2), " 3.  42 1:2, done.");
  // A pattern taken apart once serves every line alike.
  const PrintPattern reused(R"(\  \ ###,### &)");
  EXPECT_EQ(reused.Format("wide", 1234567, "x"), "wide 1,234,567 x");
  // Fields without an argument print as zero or as empty text.
  EXPECT_EQ(reused.Format("ab"), "ab         0 ");
}

TEST(PrintPattern, RoundsAHalfAwayFromZeroAndNeverCutsANumber) {
  // Each text is formatted as it stands and again as a double. The double nearest to 1.005 lies
  // slightly below it, so rounding its exact binary value would give 1.00 instead of 1.01. A value
  // that rounds to zero loses its minus, and a number too wide for its field pushes the line out.
  for (const auto& [pattern, text, expected] : std::vector<std::array<std::string, 3>>{
           {"##.##", "", " 0.00"},
           {"##.##", "1.005", " 1.01"},
           {"##.##", "-1.005", "-1.01"},
           {"##.##", "-0.004", " 0.00"},
           {"##.##", "99.995", "100.00"},
           {"###", "2.5", "  3"},
           {"###", "123456", "123456"},
           {"###,###.##", "-1234.5", " -1,234.50"},
           {"$$,###,###", "125.40", "      $125"},
           {"$$##,###,###.##", "1234567.89", "  $1,234,567.89"},
           {"$$###", "-5", "  -$5"},
           {"#,###", "99999999999999.4", "99,999,999,999,999"}}) {
    EXPECT_EQ(FormatPattern(pattern, text), expected) << text;
    EXPECT_EQ(FormatPattern(pattern, NumberValue(text)), expected) << text;
  }
}

TEST(CodePage, CarriesEveryByteThroughUtf8WithoutALineEnd) {
  std::string bytes;
  // The bytes start at 1 because a NUL does not survive the way back, as the refusals below show.
  for (int byte = 1; byte < 256; ++byte) bytes += static_cast<char>(byte);
  EXPECT_EQ(FromUtf8(ToUtf8(bytes)), bytes);
  EXPECT_EQ(ToUtf8(bytes).find_first_of("\n\r\f\x1B"), std::string::npos);
  EXPECT_EQ(ToUtf8("\x82\xC9"), "é╔");
  // A NUL has no glyph, so none comes in to be printed raw.
  using Texts = std::vector<std::string_view>;
  // Refused are a character that the code page lacks, a sequence cut short, an overlong form, a
  // raw tab, a character outside the page and a NUL, which needs the explicit length to be seen.
  for (const std::string_view bad : Texts{"€", "\xC3", "\xC0\xAF", "a\tb", "😀", {"a\0b", 3}}) {
    EXPECT_FALSE(FromUtf8(bad)) << bad;
  }
}

TEST(CodePage, FindsAByteBeyondASCIIWhereverItStandsInALine) {
  const std::string plain = "Order 01001 | 1: 10 |   ";
  for (int byte = 0; byte < 256; ++byte) {
    for (size_t at = 0; at < plain.size(); ++at) {
      std::string line = plain;
      line[at] = static_cast<char>(byte);
      // The three parts are converted separately and joined, so the result for a byte may not
      // depend on its place or its neighbours.
      const std::string expected =
          ToUtf8(plain.substr(0, at)) + ToUtf8(line.substr(at, 1)) + ToUtf8(plain.substr(at + 1));
      ASSERT_EQ(ToUtf8(line), expected) << byte << " at " << at;
    }
  }
}

TEST(CodePage, ShowsTheControlCharactersOfAMessageAsEscapes) {
  // The second control range is escaped too, in its UTF-8 form from C2 80 to C2 9F, while C2 A0
  // just after it is text. A single 9B byte is not UTF-8 and passes unchanged.
  for (const auto& [words, shown] : std::vector<std::array<std::string, 2>>{
           {"company = A\x1B[2JB", "company = A\\x1B[2JB"},
           {std::string("a\0b\tc\x7F\r\n", 8), "a\\x00b\\x09c\\x7F\\x0D\\x0A"},
           {"\xC2\x9B[2J \xC2\x80", "\\xC2\\x9B[2J \\xC2\\x80"},
           // Text, and bytes that are no UTF-8, are left to the code page.
           {"Café ½ ☺ ╔ \xC2\xA0 caf\xE9 \x9B", "Café ½ ☺ ╔ \xC2\xA0 caf\xE9 \x9B"}}) {
    EXPECT_EQ(WithVisibleControls(words), shown);
  }
}

}  // namespace
}  // namespace mo
