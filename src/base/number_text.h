#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text.h"

namespace mo {

/// The standard text of a number, without a blank in front: 7, -12, .5, -2.25, 1D+20.
std::string NumberText(double x);

/// Reads the number that a text begins with: gives each of its digits to `visit`, with whether
/// it stands behind the point, and says whether the number is negative. Blanks are passed over,
/// and the number ends at the first character that cannot be part of it; a text without one is 0.
template <class Visit>
bool ReadDigits(std::string_view text, Visit visit) {
  text = TrimLeft(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  bool behindPoint = false;
  for (const char c : text) {
    if (c == ' ') continue;
    if (c == '.' && !behindPoint) {
      behindPoint = true;
    } else if (!IsDigit(c)) {
      break;
    } else {
      visit(c, behindPoint);
    }
  }
  return negative;
}

/// The sign and digits of the number that a text begins with, as `ReadDigits` reads it.
struct DecimalDigits {
  explicit DecimalDigits(std::string_view text);

  bool negative = false;
  std::string whole;     // without leading zeros, so it may be empty
  std::string fraction;  // as written
};

/// The value of the number that the text begins with.
double NumberValue(std::string_view text);

/// That value rounded to a whole number, a half to the even one.
int64_t WholeNumber(std::string_view text);

}  // namespace mo
