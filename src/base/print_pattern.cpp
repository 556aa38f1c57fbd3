/*
 * Turns print patterns into text in two stages. The `PrintPattern` constructor cuts a pattern into
 * literal and field pieces once, and `Append` then walks the pieces, handing the values out in
 * order to those that are fields. Number fields pass through a `Round` overload chosen by the
 * value's type. Each overload gives a sign and a digit string without a point, so `AppendNumber`
 * lays out all three types alike.
 */
#include "base/print_pattern.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/number_text.h"
#include "runtime/text.h"

namespace mo {
namespace {

/// The number field that the pattern begins with; its width is 0 when there is none.
template <class Field>
Field ScanNumberField(std::string_view pattern) {
  // The field type is a template parameter because `Piece` is private to `PrintPattern`, whose
  // constructor can still pass it in.
  Field field{.kind = Field::Kind::Number};
  field.dollar = pattern.starts_with("$$");
  size_t at = field.dollar ? 2 : 0;
  const auto follows = [&](std::string_view text) { return pattern.substr(at).starts_with(text); };
  // A comma or point belongs to the field only with a "#" behind it, so in "###, " or "###." it
  // stays literal text.
  for (; follows("#") || (at > 0 && follows(",#")); ++at) field.grouped |= pattern[at] == ',';
  if (at > 0 && follows(".#")) {
    for (++at; follows("#"); ++at) ++field.decimals;
  }
  field.width = at;
  return field;
}

/// A number rounded to a field's decimals, as digits without the point.
struct Rounded {
  bool negative = false;
  std::string digits;
};

Rounded Round(std::string_view text, size_t decimals) {
  DecimalDigits number(text);
  // One digit beyond the field's decimals is kept, and it alone decides the rounding.
  number.fraction.resize(decimals + 1, '0');
  // The zero in front gives a carry somewhere to end: 9.995 to two decimals is "09995", then
  // "0999", then "1000".
  std::string digits = Concat("0", number.whole, number.fraction);
  bool carry = digits.back() >= '5';
  digits.pop_back();
  for (auto digit = digits.rbegin(); carry; ++digit) {
    carry = *digit == '9';
    *digit = carry ? '0' : static_cast<char>(*digit + 1);
  }
  return {number.negative, digits};
}

Rounded Round(int64_t number, size_t decimals) {
  std::string digits = std::to_string(number);
  // Erasing the sign from the text, rather than negating the number, also works for the lowest
  // `int64_t`.
  if (number < 0) digits.erase(0, 1);
  return {number < 0, digits.append(decimals, '0')};
}

Rounded Round(double number, size_t decimals) {
  double scaled = std::isfinite(number) ? std::abs(number) : 0;
  for (size_t i = 0; i < decimals; ++i) scaled *= 10;
  // A decimal half such as 1.005 is held a hair below itself; the nudge lets it round up.
  constexpr double LargestNudged = 1e13;
  if (scaled < LargestNudged)
    return {number < 0, std::to_string(std::llround(scaled * (1 + 2e-15)))};
  // Numbers this large may exceed what `llround` can return, so their digits are written directly.
  std::array<char, 320> buffer{};
  char* end =
      std::to_chars(buffer.begin(), buffer.end(), std::round(scaled), std::chars_format::fixed, 0)
          .ptr;
  return {number < 0, std::string(buffer.data(), end)};
}

void AppendText(std::string& out, const PatternValue& value) {
  if (const auto* text = std::get_if<std::string_view>(&value.value)) {
    out += *text;
  } else if (const auto* whole = std::get_if<int64_t>(&value.value)) {
    out += std::to_string(*whole);
  } else {
    out += NumberText(std::get<double>(value.value));
  }
}

/// The width of the text field that the pattern begins with; 0 when there is none.
size_t ScanTextField(std::string_view pattern) {
  if (!pattern.starts_with('\\')) return 0;
  const size_t end = pattern.find_first_not_of(' ', 1);
  // The width counts both backslashes, so two adjacent ones make a field of 2. A backslash without
  // a partner gives 0 and ends up as literal text.
  return end != std::string_view::npos && pattern[end] == '\\' ? end + 1 : 0;
}

constexpr bool MayBeginField(char c) {
  return c == '\\' || c == '&' || c == '#' || c == '$' || c == '_';
}

}  // namespace

PrintPattern::PrintPattern(std::string_view pattern) : length_(pattern.size()) {
  while (!pattern.empty()) {
    // Starting at 1 takes the first character even when it begins no field, such as a single "$",
    // so every pass shortens the pattern.
    size_t length = 1;
    Piece piece;
    if (pattern[0] == '&') {
      piece.kind = Piece::Kind::Whole;
    } else if (pattern[0] == '_' && pattern.size() > 1) {
      piece.literal = pattern.substr(length++, 1);
    } else if (const size_t width = ScanTextField(pattern); width > 0) {
      piece = {.kind = Piece::Kind::Text, .width = width};
      length = width;
    } else if (const Piece field = ScanNumberField<Piece>(pattern); field.width > 0) {
      piece = field;
      length = field.width;
    } else {
      while (length < pattern.size() && !MayBeginField(pattern[length])) ++length;
      piece.literal = pattern.substr(0, length);
    }
    pattern.remove_prefix(length);
    pieces_.push_back(piece);
  }
}

void PrintPattern::Append(std::string& out, std::initializer_list<PatternValue> values) const {
  const PatternValue* next = values.begin();
  const PatternValue none("");
  const auto takeValue = [&]() -> const PatternValue& {
    // Surplus values are ignored.
    return next == values.end() ? none : *next++;
  };
  for (const Piece& piece : pieces_) {
    switch (piece.kind) {
      case Piece::Kind::Literal:
        out += piece.literal;
        break;
      case Piece::Kind::Whole:
        AppendText(out, takeValue());
        break;
      case Piece::Kind::Text: {
        const size_t start = out.size();
        AppendText(out, takeValue());
        // Counting from `start` cuts or fills only this field's text, not what `out` held before.
        out.resize(start + piece.width, ' ');
        break;
      }
      case Piece::Kind::Number:
        AppendNumber(out, piece, takeValue());
        break;
    }
  }
}

void PrintPattern::AppendNumber(std::string& out, const Piece& field, const PatternValue& value) {
  auto [negative, text] =
      std::visit([&](auto number) { return Round(number, field.decimals); }, value.value);
  const std::string_view digits =
      std::string_view(text).substr(std::min(text.find_first_not_of('0'), text.size()));
  // A value that rounds to zero loses its sign: -0.004 in "#.##" gives "0.00".
  if (digits.empty()) negative = false;
  // The digits with a zero before the point, and the sign, the dollar and the commas, written
  // straight to their places.
  const size_t zeros = digits.size() <= field.decimals ? field.decimals + 1 - digits.size() : 0;
  // For .05 with two decimals, `digits` is "5", `zeros` is 2 and `whole` is 1, which gives "0.05".
  const size_t whole = zeros + digits.size() - field.decimals;
  const size_t commas = field.grouped ? (whole - 1) / 3 : 0;
  // The length must match what the loop below writes, or the field is misaligned. For -1234.5 in
  // "##,###.##" it is 1 + 4 + 1 + 3 = 9, the full width, giving "-1,234.50".
  const size_t length = size_t{negative} + size_t{field.dollar} + whole + commas +
                        (field.decimals > 0 ? field.decimals + 1 : 0);
  out.append(field.width - std::min(field.width, length), ' ');
  if (negative) out += '-';
  if (field.dollar) out += '$';
  for (size_t i = 0; i < zeros + digits.size(); ++i) {
    if (i == whole && field.decimals > 0) out += '.';
    out += i < zeros ? '0' : digits[i - zeros];
    // This wraps around once `i` reaches `whole`, so it counts only together with the test `i <
    // whole`.
    const size_t behind = whole - i - 1;  // whole digits still to come
    if (i < whole && behind > 0 && behind % 3 == 0 && field.grouped) out += ',';
  }
}

void AppendPattern(std::string& out, std::string_view pattern,
                   std::initializer_list<PatternValue> values) {
  // The pattern is taken apart anew on each call; a line made repeatedly is cheaper with a kept
  // `PrintPattern`.
  PrintPattern(pattern).Append(out, values);
}

}  // namespace mo
