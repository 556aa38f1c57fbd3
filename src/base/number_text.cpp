#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "runtime/text.h"

namespace mo {
namespace {

constexpr int SignificantDigits = 16;

/// A number of a field as it usually is: blanks, a few digits, blanks.
bool ReadPlainNumber(std::string_view text, int64_t& number) {
  text = Trim(text);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

/// A number with a point, as amounts and rates usually are: blanks, a sign, digits with one point
/// among them, blanks. Its value is that of the digits, rounded once.
bool ReadPlainDecimal(std::string_view text, double& value) {
  text = Trim(text);
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (std::ranges::count(digits, '.') != 1 || digits.size() < 2 ||
      !std::ranges::all_of(digits, [](char c) { return IsDigit(c) || c == '.'; })) {
    return false;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string NumberText(double x) {
  if (x == 0 || !std::isfinite(x)) return "0";
  // A fraction gets one digit less: the last would show that 9.3 is held as 9.300000000000001.
  const int precision = SignificantDigits - (x == std::floor(x) ? 1 : 2);
  std::array<char, 32> buffer{};
  char* end = std::to_chars(buffer.begin(), buffer.end(), std::abs(x),
                            std::chars_format::scientific, precision)
                  .ptr;
  const std::string_view scientific(buffer.data(), end);  // d.ddddddddddddddde+xx
  const size_t mark = scientific.find('e');
  const int exponent = std::stoi(std::string(scientific.substr(mark + 1)));
  std::string digits = Concat(scientific.substr(0, 1), scientific.substr(2, mark - 2));
  digits.erase(digits.find_last_not_of('0') + 1);

  const int count = static_cast<int>(digits.size());
  const int before = exponent + 1;  // digits before the point
  if (before > SignificantDigits || count - before > SignificantDigits) {
    if (count > 1) digits.insert(1, ".");
    digits += Concat("D", scientific.substr(mark + 1));
  } else if (before >= count) {
    digits.append(before - count, '0');
  } else if (before > 0) {
    digits.insert(before, ".");
  } else {
    digits.insert(0, "." + std::string(-before, '0'));
  }
  return x < 0 ? "-" + digits : digits;
}

DecimalDigits::DecimalDigits(std::string_view text) {
  negative = ReadDigits(text, [this](char digit, bool behindPoint) {
    if (behindPoint) {
      fraction += digit;
    } else if (digit != '0' || !whole.empty()) {
      whole += digit;
    }
  });
}

double NumberValue(std::string_view text) {
  if (int64_t number = 0; ReadPlainNumber(text, number)) return static_cast<double>(number);
  if (double value = 0; ReadPlainDecimal(text, value)) return value;
  const DecimalDigits digits(text);
  const std::string plain = Concat("0", digits.whole, ".", digits.fraction);
  double value = 0;
  std::from_chars(plain.data(), plain.data() + plain.size(), value);
  return digits.negative ? -value : value;
}

int64_t WholeNumber(std::string_view text) {
  if (int64_t number = 0; ReadPlainNumber(text, number)) return number;
  constexpr double Limit = 1e18;
  return std::llrint(std::clamp(NumberValue(text), -Limit, Limit));
}

}  // namespace mo
