#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The one formatter of the print patterns. In a pattern
//
//   \   \     is a text field as wide as itself: the value left-aligned, cut or filled with blanks
//   &         is the whole value
//   ##,###.## is a number, right-aligned and rounded (a half away from zero); a "," in the run
//             groups the thousands, and "$$" at its head puts a dollar sign before the first digit
//   _         makes the next character a plain one
//
// and every other character stands for itself. A number too wide for its run is shown whole.

namespace mo {

/// A value for one field. A text given to a number field is read as a decimal number, exactly.
struct PatternValue {
  template <std::convertible_to<std::string_view> T>
  PatternValue(const T& text) : value(std::string_view(text)) {}
  template <std::integral T>
  PatternValue(T number) : value(static_cast<int64_t>(number)) {}
  PatternValue(double number) : value(number) {}

  std::variant<std::string_view, int64_t, double> value;
};

/// A pattern taken apart once, for a line that is made over and over. It refers to the text of
/// the pattern, which must outlive it.
class PrintPattern {
 public:
  explicit PrintPattern(std::string_view pattern);

  /// Appends the pattern with its fields filled from left to right. Missing values are empty
  /// texts.
  void Append(std::string& out, std::initializer_list<PatternValue> values) const;

  template <class... Values>
  std::string Format(const Values&... values) const {
    std::string line;
    line.reserve(length_);
    Append(line, {PatternValue(values)...});
    return line;
  }

 private:
  /// A literal run, a whole value (`&`), a text field or a number field.
  struct Piece {
    enum class Kind { Literal, Whole, Text, Number } kind = Kind::Literal;
    std::string_view literal;  // of a literal run
    size_t width = 0;          // of a field
    size_t decimals = 0;
    bool grouped = false;
    bool dollar = false;
  };

  static void AppendNumber(std::string& out, const Piece& field, const PatternValue& value);

  std::vector<Piece> pieces_;
  size_t length_;
};

/// Appends the pattern with its fields filled from left to right. Missing values are empty texts.
void AppendPattern(std::string& out, std::string_view pattern,
                   std::initializer_list<PatternValue> values);

template <class... Values>
std::string FormatPattern(std::string_view pattern, const Values&... values) {
  std::string line;
  line.reserve(pattern.size());
  AppendPattern(line, pattern, {PatternValue(values)...});
  return line;
}

}  // namespace mo
