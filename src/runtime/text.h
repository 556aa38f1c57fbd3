#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Fixed-width text. A character is one byte, and only the blank counts as white space.

namespace mo {

/// True for a text of blanks only, and for the empty text.
constexpr bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

/// True for one or more digits and nothing else.
bool IsDigits(std::string_view text);

/// True for one or more letters and digits: a name that cannot steer a path.
bool IsPlainName(std::string_view text);

constexpr std::string_view TrimRight(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

constexpr std::string_view TrimLeft(std::string_view text) {
  return IsBlank(text) ? std::string_view() : text.substr(text.find_first_not_of(' '));
}

constexpr std::string_view Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

/// Exactly `width` characters: the text left-aligned, filled with blanks or cut.
std::string LeftAligned(std::string_view text, size_t width);

/// At least `width` characters: the text right-aligned behind `fill`, never cut.
std::string RightAligned(std::string_view text, size_t width, char fill = ' ');

/// The last `width` digits of a number that is not negative, with zeros in front.
std::string ZeroFilled(int64_t number, size_t width);

/// The text with "a" to "z" made capitals.
std::string Upcased(std::string_view text);

/// The text broken at blanks into lines of at most `width` characters.
std::vector<std::string> WrapWords(std::string_view text, size_t width);

std::string Join(std::initializer_list<std::string_view> parts);

/// The parts, one behind the other: `Concat("B", number, "-")`.
template <class... Parts>
std::string Concat(const Parts&... parts) {
  return Join({std::string_view(parts)...});
}

}  // namespace mo
