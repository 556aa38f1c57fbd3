#include "arithmetic/decimal.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/number_text.h"
#include "runtime/text.h"

namespace mo {
namespace {

__extension__ using Wide = __int128;

constexpr size_t WideDigits = 37;  // what a `Wide` holds with room for a sum and its rounding
constexpr Wide Bound = 10'000'000'000'000'000;

/// The digits without their point, as a whole number; nothing when there are too many.
std::optional<Wide> Scaled(const DecimalDigits& number) {
  Wide value = 0;
  size_t significant = 0;
  for (const std::string* part : {&number.whole, &number.fraction}) {
    for (const char digit : *part) {
      if ((value != 0 || digit != '0') && ++significant > WideDigits) return std::nullopt;
      value = value * 10 + (digit - '0');
    }
  }
  return number.negative ? -value : value;
}

Wide Magnitude(Wide x) {
  return x < 0 ? -x : x;
}

std::optional<Wide> Compute(std::optional<Wide> a, DecimalOp op, std::optional<Wide> b) {
  if (op == DecimalOp::Multiply && (a == 0 || b == 0)) return 0;
  if (!a || !b) return std::nullopt;
  if (op != DecimalOp::Multiply) return op == DecimalOp::Add ? *a + *b : *a - *b;
  if (Magnitude(*a) >= Bound || Magnitude(*b) >= Bound) return std::nullopt;
  return *a * *b;
}

}  // namespace

DecimalString DecimalStringArith(std::string_view a, DecimalOp op, std::string_view b,
                                 int decimals) {
  if (Trim(a) == OverflowText || Trim(b) == OverflowText) return DecimalString(OverflowText);
  DecimalDigits first(a);
  DecimalDigits second(b);
  size_t scale = first.fraction.size() + second.fraction.size();
  if (op != DecimalOp::Multiply) {
    scale = std::max(first.fraction.size(), second.fraction.size());
    first.fraction.resize(scale, '0');
    second.fraction.resize(scale, '0');
  }
  const auto exact = Compute(Scaled(first), op, Scaled(second));
  if (!exact) return DecimalString(OverflowText);

  const auto wanted = static_cast<size_t>(decimals);
  Wide half = scale > wanted ? 5 : 0;
  for (size_t i = wanted + 1; i < scale && half < Bound; ++i) half *= 10;
  const Wide rounded = Magnitude(*exact) + half;
  if (rounded >= Bound) return DecimalString(OverflowText);

  DecimalString text = RightAligned(std::to_string(static_cast<int64_t>(rounded)), scale + 1, '0');
  const size_t point = text.size() - scale;
  text.resize(point + wanted, '0');
  if (wanted > 0) text.insert(point, 1, '.');
  if (*exact < 0) text.insert(0, 1, '-');
  return text;
}

DecimalString ShiftDecimalPoint(std::string_view x, int places) {
  DecimalString digits(x);
  std::erase(digits, ' ');
  digits.erase(0, digits.find_first_not_of('-'));
  // What follows the number would otherwise come to stand among its digits.
  digits.resize(std::min(digits.size(), digits.find_first_not_of("0123456789.")));
  const size_t point = std::min(digits.find('.'), digits.size());
  digits.erase(point, 1);

  const auto shift = static_cast<size_t>(places);
  if (point < shift) digits.insert(0, shift - point, '0');
  digits.insert(std::max(point, shift) - shift, 1, '.');
  if (x.find('-') != std::string_view::npos && NumberValue(x) < 0) digits.insert(0, 1, '-');
  return digits;
}

}  // namespace mo
