// Trip arithmetic: time and fuel to cover a distance, the clock time of
// arrival, and the time taken as a duration.  Pure: no input or output but
// the one the design asks of computeFuelRequired, which is handed a way to
// read the consumption rate.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>

#include "precision.hpp"

namespace vantorel::nav {

// Hours to cover a distance: distance / groundspeed at working precision,
// rounded to float.  A zero groundspeed gives +-infinity, or NaN for a zero
// distance; NaN inputs give NaN.
float hoursToCover(float distance, float groundspeed) noexcept;

struct FuelRequired {
  float elapsedHours;  // hoursToCover(distance, groundspeed)
  float fuel;          // fuel units: the unrounded hours x rate, rounded to float
};

// Fuel burnt covering a distance at a consumption rate (fuel units per
// hour).  The fuel comes from the working-precision hours, not the rounded
// elapsedHours.  Non-finite inputs propagate as infinities or NaN.
FuelRequired computeFuelRequired(float groundspeed, float distance, float rate) noexcept;

// As above, first obtaining the rate from readRate(), which may prompt the
// user for it.
template <std::invocable RateSource>
FuelRequired computeFuelRequired(float groundspeed, float distance, RateSource&& readRate) {
  const float rate = static_cast<RateSource&&>(readRate)();
  return computeFuelRequired(groundspeed, distance, rate);
}

// A time of a 24-hour day.
struct ClockTime {
  std::int32_t hours;    // 0..23
  std::int32_t minutes;  // 0..59
};

// The clock time an elapsed time (hours) after a departure time.  The
// departure may be any hours and minutes (0:75 is 1:15, 25:00 is 1:00).
// Total minutes c = float(60 x departureHours + departureMinutes + float(60 x
// elapsed)); the whole minutes floor(c) are split by floor division with
// non-negative remainders and wrapped at 24 hours, exactly for every finite
// c.  Empty when c is not finite (a NaN or infinite elapsed time, or a total
// beyond float's range).
std::optional<ClockTime> clockFromHours(float elapsedHours, std::int32_t departureHours,
                                        std::int32_t departureMinutes) noexcept;

// A length of time in whole minutes, not wrapped at 24 hours.
struct Duration {
  bool negative;
  std::int64_t hours;    // of the magnitude
  std::int32_t minutes;  // of the magnitude, 0..59
};

// The duration of an elapsed time (hours): float(60 x elapsed) minutes,
// truncated toward zero.  Empty when that is not finite (NaN or infinite
// elapsed hours among them) or its magnitude is 2^63 minutes or more.
std::optional<Duration> durationFromHours(float elapsedHours) noexcept;

// Minutes (or any figure) as whole ones, a half away from zero; empty when
// not finite or beyond 2^62.
std::optional<std::int64_t> roundedMinutes(Working minutes) noexcept;

}  // namespace vantorel::nav
