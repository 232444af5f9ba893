// The UTC instant a route is flown, as a fractional year for the magnetic
// model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "values/from_text.hpp"

namespace vantorel::values {

struct Instant {
  std::int32_t year;    // 1 to 9999
  std::int32_t month;   // 1 to 12
  std::int32_t day;     // 1 to the month's last
  std::int32_t minute;  // of the day, 0 to 1439
};

// "YYYY-MM-DDTHH:MMZ", or a date "YYYY-MM-DD" meaning 00:00Z.
text::Result<Instant> parseInstant(std::string_view text);
// The instant as "YYYY-MM-DDTHH:MMZ".
std::string instantText(const Instant& t);

// The year and the part of it gone by at the instant: 2025.5 is the middle
// of 2025 (day 182.5 of 365).  Exact to a double's rounding.
double fractionalYear(const Instant& t);

// Minutes since 1970-01-01T00:00Z, and back.
std::int64_t minutesSinceEpoch(const Instant& t);
Instant instantAt(std::int64_t minutesSinceEpoch);

// Today, 00:00Z: the date VANTOREL_TODAY gives ("YYYY-MM-DD", for tests),
// else the system clock's UTC date.  Empty when neither gives one.
std::optional<Instant> today();

// Now, to the minute: the instant VANTOREL_NOW gives ("YYYY-MM-DDTHH:MMZ",
// for tests), else the system clock's; minutes since 1970.
std::int64_t nowMinute();

}  // namespace vantorel::values
