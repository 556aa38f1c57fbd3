/*
 * Runs the rules that turn typed keys into field contents, mostly through tables of input and
 * expected result. The editor works on a scripted terminal and changes a text in place. The checks
 * and cursor moves need no terminal: a test builds a FormDefinition around its own variables and
 * hands over the form's fields. CheckDatePart and NextField number those fields from 1, while
 * form.fields is indexed from 0. Search criteria are matched against plain strings.
 */
#include "frame/form_definition.h"
#include "runtime/field_checks.h"
#include "runtime/field_order.h"
#include "runtime/search.h"
#include "support/agency.h"

namespace mo::test {
namespace {

// A character typed as the first key clears the old text, but after {Right} it replaces just the
// one under the cursor. Once all six places are taken, further characters are dropped:
// {Right}{Ins}xyz inserts x and y, which pushes d to the end, and z is lost. The cursor can stand
// behind the last character, so after 123456 {Left} puts it on the 6 and {Backspace} removes the
// 5.
TEST(FieldEditor, EditsTheText) {
  for (const auto& [keys, expected] :
       std::vector<std::pair<std::string, std::string>>{{"\n", "abcd  "},
                                                        {"x\n", "x     "},
                                                        {"{Right}x\n", "axcd  "},
                                                        {"{Right}{Ins}xyz\n", "axybcd"},
                                                        {"{End}e?g\n", "abcde?"},
                                                        {"{Backspace}{Home}{Del}\n", "bc    "},
                                                        {"1234567{Left}{Backspace}\n", "12346 "}}) {
    ScriptedTerminal terminal;
    const SystemClock clock;
    Console console(terminal, clock);
    terminal.Play({keys});
    std::string text = "abcd  ";
    FieldEditor(console, {}, text);
    EXPECT_EQ(text, expected) << keys;
    EXPECT_TRUE(terminal.Finish()) << keys;
  }
}

// Two decimals need room too: 12345 would become 12345.00, eight characters for a field of seven,
// and is refused. 1.230 passes because dropping its last zero loses nothing.
TEST(FieldChecks, FormNumbersAndRefuseWhatWouldNeedRounding) {
  Text<7> rate;
  Text<4> code;
  Text<3> times;
  FormDefinition form("");
  form.AddNumber(rate, {}).Decimals(2);
  form.AddNumber(code, {}).ZerosInFront();
  form.AddText(code, {}).ZerosInFront();
  form.AddText(code, {});
  form.AddNumber(times, {});
  struct Case {
    size_t field;
    const char* typed;
    // "no" stands for a refusal, where the check returns no value; an empty entry is accepted and
    // stored as blanks.
    const char* stored;
  };
  // A text with zeros in front gets them just when it is all digits, so 1A stays left-aligned. In
  // the last field 001 fills the width and keeps its zeros, while 02 becomes a right-aligned 2.
  for (const auto& [field, typed, stored] : std::vector<Case>{{0, "12", "  12.00"},
                                                              {0, " .5", "   0.50"},
                                                              {0, "1.230", "   1.23"},
                                                              {0, "1.234", "no"},
                                                              {0, "12345", "no"},
                                                              {0, "1,250", "no"},
                                                              {0, "-1", "no"},
                                                              {0, ".", "no"},
                                                              {0, "1.2.3", "no"},
                                                              {0, "1 2", "no"},
                                                              {0, "", "       "},
                                                              {1, "7", "0007"},
                                                              {1, "1.5", "no"},
                                                              {2, "12", "0012"},
                                                              {2, "1A", "1A  "},
                                                              {3, "12", "12  "},
                                                              {4, "001", "001"},
                                                              {4, "02", "  2"}}) {
    EXPECT_EQ(CheckTextOrNumber(form.fields[field], typed).value_or("no"), stored) << typed;
  }
}

// Month and day are first checked alone, but whether the day exists in that month is known only at
// the year, the third part of each date.
TEST(FieldChecks, JudgeADateAtItsYear) {
  DateField date;
  FormDefinition form("");
  form.AddDate(date, {});
  // Both dates are bound to the same variable, so one assignment below fills parts 1 to 3 and 4 to
  // 6 alike.
  form.AddDate(date, {}, {.firstDay = "00", .firstYear = "01"});
  EXPECT_EQ(CheckDatePart(form.fields, 1, "3 "), "03");
  EXPECT_FALSE(CheckDatePart(form.fields, 1, "13"));
  EXPECT_FALSE(CheckDatePart(form.fields, 2, "0 "));
  // A wholly blank date passes, a partly blank one does not. Year 00 counts as a leap year, so
  // 022900 fails only where the first year is 01.
  for (const auto& [image, plain, withDayZero] :
       std::vector<std::tuple<std::string, bool, bool>>{{"022928", true, true},
                                                        {"022927", false, false},
                                                        {"043127", false, false},
                                                        {"      ", true, true},
                                                        {"01  27", false, false},
                                                        {"0115  ", false, false},
                                                        {"050027", false, true},
                                                        {"022900", true, false}}) {
    date = FromImage<DateField>(image);
    EXPECT_EQ(CheckDatePart(form.fields, 3, date.Year).has_value(), plain) << image;
    EXPECT_EQ(CheckDatePart(form.fields, 6, date.Year).has_value(), withDayZero) << image;
  }
}

// Going back from 7 skips the locked 6 and crosses the page to 5. Forward from the last field
// gives 9, one past the end, and going back from 1 stays there.
TEST(FieldOrder, VisitsLockedFieldsOnlyGoingForwardAndNeverWraps) {
  Text<1> text;
  DateField date;
  FormDefinition form("");
  form.AddPage("");
  form.AddText(text, {3, 1});   // 1
  form.AddText(text, {3, 20});  // 2
  form.AddDate(date, {4, 20});  // 3 to 5
  form.AddText(text, {5, 1});   // 6, locked
  form.AddPage("");
  form.AddText(text, {3, 1});  // 7
  form.AddText(text, {4, 1});  // 8
  form.fields[5].Locked = true;
  using enum EditorKey;
  // With the day first, a date's parts are visited as 4, 3, 5, and backward in the reverse of that
  // order.
  for (const auto& [dayFirst, from, key, to] :
       std::vector<std::tuple<bool, int, EditorKey, int>>{{false, 5, Forward, 6},
                                                          {false, 8, Forward, 9},
                                                          {false, 7, PreviousField, 5},
                                                          {false, 1, PreviousField, 1},
                                                          {false, 4, PreviousRow, 2},
                                                          {false, 2, PreviousRow, 2},
                                                          {false, 7, PreviousRow, 3},
                                                          {false, 8, PageUp, 5},
                                                          {false, 4, PageUp, 4},
                                                          {true, 2, Forward, 4},
                                                          {true, 4, Forward, 3},
                                                          {true, 3, Forward, 5},
                                                          {true, 5, PreviousField, 3},
                                                          {true, 4, PreviousField, 2}}) {
    EXPECT_EQ(NextField(form.fields, dayFirst, from, key), to) << from << " " << int(key);
  }
}

// Text is found regardless of case, but blanks inside it count. Numbers compare by value, so 0010
// equals 10.00 but not 110, which merely contains its digits.
TEST(SearchCriteria, FindTextAnywhereAndNumbersExactly) {
  const SearchCriterion text{1, false, "SMI"};
  EXPECT_TRUE(text.Matches("Blacksmith"));
  EXPECT_FALSE(text.Matches("S M I"));
  const SearchCriterion ten{1, true, "0010"};
  for (const char* value : {"  10", "0010", "10.00"}) EXPECT_TRUE(ten.Matches(value)) << value;
  for (const char* value : {" 110", "0100", "1.00", "    "})
    EXPECT_FALSE(ten.Matches(value)) << value;
  // A blank field is no number, not even zero.
  EXPECT_FALSE(SearchCriterion(1, true, "0.00").Matches("    "));
}

}  // namespace
}  // namespace mo::test
