/*
 * Reads the system's wall clock as local time, to the minute.
 */
#include "runtime/clock.h"

#include <ctime>

namespace mo {

LocalTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // `tm_year` 127 and `tm_mon` 2 become 2027 and 3.
  return {1900 + local.tm_year, 1 + local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace mo
