/*
 * Hands out order numbers by reading a layout's counter, storing its successor and returning the
 * value that was read. The number counts as taken only once the rewrite succeeds; a failed one
 * starts over with a fresh read.
 */
#include "buyentry/order_numbers.h"

#include "base/number_text.h"

namespace mo {
namespace {

// An attempt only fails because another station's has succeeded.
constexpr int MostAttempts = 10'000;

}  // namespace

std::string TakeNextNumber(File<OrderLayoutRecord>& layouts, std::string_view layoutKey) {
  for (int attempt = 0; attempt < MostAttempts; ++attempt) {
    layouts->LayoutKey = layoutKey;
    if (!layouts.ReadKey() || IsBlank(layouts->NextNumber)) {
      throw ProgramError(Error::ErrFileFailure, Concat("There is no next number: the order format ",
                                                       layoutKey, " has not been filled in."));
    }
    std::string number(layouts->NextNumber);
    // "00123" is followed by "00124"; 99999 is caught first, because adding one would need a sixth
    // digit.
    layouts->NextNumber = number == "99999" ? "01000" : ZeroFilled(WholeNumber(number) + 1, 5);
    if (layouts.Rewrite()) return number;
  }
  throw ProgramError(Error::ErrFileFailure,
                     Concat("The next number of ", layoutKey, " could not be stored."));
}

}  // namespace mo
