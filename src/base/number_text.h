#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mo {

/// The standard text of a number, without a blank in front: 7, -12, .5, -2.25, 1D+20.
std::string NumberText(double x);

/// The sign and digits of the number that a text begins with. Blanks are passed over, and the
/// number ends at the first character that cannot be part of it; a text without one is 0.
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
