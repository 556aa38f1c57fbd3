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

/// A number as the arithmetic reads it: its digits without their point, as a whole number, and
/// how many of them stand behind the point.
class Operand {
 public:
  /// The number that the text begins with: blanks are passed over, and it ends at the first
  /// character that cannot be part of it; a text without one is 0.
  explicit Operand(std::string_view text) {
    negative_ = ReadDigits(text, [this](char digit, bool behindPoint) {
      decimals_ += behindPoint ? 1 : 0;
      Append(digit - '0');
    });
  }

  size_t Decimals() const { return decimals_; }

  /// Appends zeros behind the point, up to `decimals` of them in all.
  void Widen(size_t decimals) {
    for (; decimals_ < decimals; ++decimals_) Append(0);
  }

  /// Nothing when it has more digits than a `Wide` holds, counted from the first that is not 0.
  std::optional<Wide> Scaled() const {
    if (significant_ > WideDigits) return std::nullopt;
    return negative_ ? -digits_ : digits_;
  }

 private:
  void Append(int digit) {
    if (digits_ == 0 && digit == 0) return;
    if (++significant_ > WideDigits) return;
    digits_ = digits_ * 10 + digit;
  }

  bool negative_ = false;
  Wide digits_ = 0;
  size_t decimals_ = 0;
  size_t significant_ = 0;
};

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
  Operand first(a);
  Operand second(b);
  size_t scale = first.Decimals() + second.Decimals();
  if (op != DecimalOp::Multiply) {
    scale = std::max(first.Decimals(), second.Decimals());
    first.Widen(scale);
    second.Widen(scale);
  }
  const auto exact = Compute(first.Scaled(), op, second.Scaled());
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
