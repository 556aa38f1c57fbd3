#pragma once

#include <chrono>

namespace mo {

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;
  /// The time that measures intervals, which only goes forward.
  virtual std::chrono::steady_clock::time_point Ticks() const {
    return std::chrono::steady_clock::now();
  }
};

class SystemClock final : public Clock {
 public:
  LocalTime Now() const override;
};

}  // namespace mo
