#pragma once

#include <string>
#include <string_view>

// Exact arithmetic on numbers held as text. No amount passes through floating point.

namespace mo {

using DecimalString = std::string;

enum class DecimalOp { Multiply = 1, Add = 2, Subtract = 3 };

/// The result that is out of range. Whatever is computed from it is out of range too.
inline constexpr std::string_view OverflowText = "OVERFLOW";

/// `a op b` with exactly `decimals` decimals, a half rounded away from zero; `OverflowText` when
/// the result, with all the decimals of its operands, has more than 16 digits.
/// A blank operand is 0; one with other characters in it counts as the number it begins with.
DecimalString DecimalStringArith(std::string_view a, DecimalOp op, std::string_view b,
                                 int decimals);

/// `x` divided by 10 to the power of `places`, keeping all its digits: 15.00 becomes .1500.
DecimalString ShiftDecimalPoint(std::string_view x, int places);

// Money has two decimals.

inline DecimalString Sum(std::string_view a, std::string_view b) {
  return DecimalStringArith(a, DecimalOp::Add, b, 2);
}

inline DecimalString Difference(std::string_view a, std::string_view b) {
  return DecimalStringArith(a, DecimalOp::Subtract, b, 2);
}

inline DecimalString Product(std::string_view a, std::string_view b) {
  return DecimalStringArith(a, DecimalOp::Multiply, b, 2);
}

inline DecimalString PercentOf(std::string_view amount, std::string_view percent) {
  return Product(amount, ShiftDecimalPoint(percent, 2));
}

}  // namespace mo
