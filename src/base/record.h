#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/text.h"

// A record is a struct of `Text` fields. The fields tile it by construction, so its size is its
// length on file and no offset is written down anywhere.

namespace mo {

/// Puts the text into the characters left-aligned, filled with blanks or cut.
constexpr void PutLeftAligned(std::span<char> characters, std::string_view text) {
  const size_t length = std::min(text.size(), characters.size());
  std::char_traits<char>::move(characters.data(), text.empty() ? "" : text.data(), length);
  std::fill(characters.begin() + static_cast<std::ptrdiff_t>(length), characters.end(), ' ');
}

/// A field of exactly `Width` characters, blank at first.
template <size_t Width>
class Text {
 public:
  constexpr Text() { characters_.fill(' '); }
  constexpr explicit Text(std::string_view text) { *this = text; }

  /// Stores the text left-aligned, filled with blanks or cut.
  constexpr Text& operator=(std::string_view text) {
    PutLeftAligned(characters_, text);
    return *this;
  }

  /// Stores the text right-aligned. A text that is too wide is cut: test `Fits` where it matters.
  void SetRightAligned(std::string_view text) { *this = RightAligned(text, Width); }
  static constexpr bool Fits(std::string_view text) { return text.size() <= Width; }

  static constexpr size_t size() { return Width; }
  constexpr std::string_view View() const { return {characters_.data(), Width}; }
  constexpr operator std::string_view() const { return View(); }
  constexpr std::span<char> Characters() { return characters_; }

  /// Equal when storing `text` would change nothing, so trailing blanks do not count.
  constexpr bool operator==(std::string_view text) const {
    return TrimRight(View()) == TrimRight(text);
  }
  constexpr bool operator==(const Text& other) const { return View() == other.View(); }
  constexpr auto operator<=>(const Text& other) const { return View() <=> other.View(); }

 private:
  std::array<char, Width> characters_;
};

/// Whether a report's choice lets a value through. A blank choice admits every value.
template <size_t Width>
bool Admits(const Text<Width>& choice, const Text<Width>& value) {
  return IsBlank(choice) || choice == value;
}

/// A mark: "Y" is set, and anything else is not.
struct Flag {
  Text<1> letter;

  bool IsSet() const { return letter == "Y"; }
  void Set(bool set) { letter = set ? "Y" : "N"; }
  bool operator==(const Flag&) const = default;
};

/// A date as YYMMDD. Such dates are compared as text.
using CompactDate = std::string;

/// A stored date: always month, day, year, however dates are shown.
struct DateField {
  Text<2> Month, Day, Year;

  static DateField FromCompact(std::string_view date) {
    return {Text<2>(date.substr(2, 2)), Text<2>(date.substr(4, 2)), Text<2>(date.substr(0, 2))};
  }
  CompactDate Compact() const { return Concat(Year, Month, Day); }

  /// "01-31", or "31-01" when the day comes first.
  std::string MonthAndDay(bool monthFirst, std::string_view separator = "-") const {
    return monthFirst ? Concat(Month, separator, Day) : Concat(Day, separator, Month);
  }
  /// "01-31-27", or "31-01-27" when the day comes first.
  std::string Shown(bool monthFirst, std::string_view separator = "-") const {
    return Concat(MonthAndDay(monthFirst, separator), separator, Year);
  }
  bool operator==(const DateField&) const = default;
};

/// A record, or a group of fields: nothing but characters.
template <class T>
concept FixedText = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T> &&
                    alignof(T) == 1;

/// The record image: the whole record as one text.
template <FixedText Record>
std::string_view ImageOf(const Record& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

template <FixedText Record>
std::span<char> CharactersOf(Record& record) {
  return {reinterpret_cast<char*>(&record), sizeof record};
}

/// The record with this image, which is filled with blanks or cut to the record's length.
template <FixedText Record>
Record FromImage(std::string_view image) {
  Record record;
  PutLeftAligned(CharactersOf(record), image);
  return record;
}

/// What a look-up file shows in place of the name of a code that it does not hold.
inline constexpr std::string_view NotInFileText = "*** Not in file ***";

}  // namespace mo
