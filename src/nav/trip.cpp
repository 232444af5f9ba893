#include "trip.hpp"

#include <cmath>

#include "precision.hpp"

namespace vantorel::nav {
namespace {

Working elapsedMinutes(float elapsedHours) noexcept { return toFloat(60 * Working{elapsedHours}); }

// The remainder of floor division: in 0..divisor for a positive divisor;
// exact, as fmod is.
Working floorRemainder(Working value, Working divisor) noexcept {
  // fmod keeps the sign of value: -20 modulo 60 is first -20, then 40.
  const Working r = fmod(value, divisor);
  return r < 0 ? r + divisor : r;
}

}  // namespace

float hoursToCover(float distance, float groundspeed) noexcept {
  return toFloat(Working{distance} / groundspeed);
}

FuelRequired computeFuelRequired(float groundspeed, float distance, float rate) noexcept {
  const Working hours = Working{distance} / groundspeed;
  return {toFloat(hours), toFloat(hours * rate)};
}

std::optional<ClockTime> clockFromHours(float elapsedHours, std::int32_t departureHours,
                                        std::int32_t departureMinutes) noexcept {
  const std::int64_t departure = std::int64_t{60} * departureHours + departureMinutes;
  const Working total = static_cast<Working>(departure) + elapsedMinutes(elapsedHours);
  const float c = toFloat(total);
  if (!std::isfinite(c)) return std::nullopt;
  const Working wholeMinutes = floor(Working{c});
  // 23:50 plus 0.5 h is 1460 minutes, which wraps to 20, so 0:20.
  const Working minuteOfDay = floorRemainder(wholeMinutes, 24 * 60);
  return ClockTime{static_cast<std::int32_t>(floor(minuteOfDay / 60)),
                   static_cast<std::int32_t>(floorRemainder(wholeMinutes, 60))};
}

std::optional<Duration> durationFromHours(float elapsedHours) noexcept {
  const Working m = elapsedMinutes(elapsedHours);
  const Working limit = 0x1p63;  // exactly 2^63
  // The range is tested before the cast, which is undefined for values outside std::int64_t; it
  // also keeps the negation below from overflowing.
  if (!isfinite(m) || fabs(m) >= limit) return std::nullopt;
  const auto total = static_cast<std::int64_t>(trunc(m));
  const std::int64_t magnitude = total < 0 ? -total : total;
  // The sign is taken after truncation, so -0.5 minutes is a plain zero.
  return Duration{total < 0, magnitude / 60, static_cast<std::int32_t>(magnitude % 60)};
}

std::optional<std::int64_t> roundedMinutes(Working minutes) noexcept {
  const Working limit = 0x1p62;
  if (!isfinite(minutes) || !(minutes < limit && minutes > -limit)) return std::nullopt;
  if (minutes < 0) return -*roundedMinutes(-minutes);
#ifdef VANTOREL_SOFT_EXTENDED
  const Working truncated = trunc(minutes);
  const auto whole = static_cast<std::int64_t>(truncated);
#else
  // Below 2^62 the conversion truncates as trunc() does, and the whole
  // number converts back exactly: one conversion, not a library call.
  const auto whole = static_cast<std::int64_t>(minutes);
  const auto truncated = static_cast<Working>(whole);
#endif
  // minutes - truncated is exact: the fraction of a floating-point number is.
  return minutes - truncated >= Working{0.5} ? whole + 1 : whole;
}

}  // namespace vantorel::nav
