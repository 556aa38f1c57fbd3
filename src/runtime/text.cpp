/*
 * Builds and checks fixed-width text byte by byte, without regard to the locale. Results are new
 * strings, so they do not depend on the life of their input.
 */
#include "runtime/text.h"

#include <algorithm>

namespace mo {

bool IsDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, IsDigit);
}

bool IsPlainName(std::string_view text) {
  return !text.empty() && std::ranges::all_of(Upcased(text), [](char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z');
  });
}

std::string LeftAligned(std::string_view text, size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

std::string RightAligned(std::string_view text, size_t width, char fill) {
  // The min keeps the unsigned difference from wrapping when the text is wider than the field.
  return std::string(width - std::min(width, text.size()), fill).append(text);
}

std::string ZeroFilled(int64_t number, size_t width) {
  std::string digits(width, '0');
  // Higher digits are dropped: 1234 in a width of 3 gives "234".
  for (size_t i = width; i > 0 && number > 0; number /= 10) {
    digits[--i] = static_cast<char>('0' + number % 10);
  }
  return digits;
}

std::string Upcased(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::vector<std::string> WrapWords(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    // The search includes the position just past the line, so "not saved yet" at width 9 keeps
    // "not saved" whole. Without a usable blank the word is cut at the width, which must be above
    // zero.
    const size_t blank = text.rfind(' ', width);
    const size_t end = blank == std::string_view::npos || blank == 0 ? width : blank;
    lines.emplace_back(TrimRight(text.substr(0, end)));
    text = TrimLeft(text.substr(end));
  }
  lines.emplace_back(text);
  return lines;
}

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string result;
  for (const std::string_view part : parts) result += part;
  return result;
}

}  // namespace mo
