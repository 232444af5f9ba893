/*
 * Converts UTC times between text, a calendar date with a minute of the day, a fractional year and
 * a count of minutes since 1970-01-01T00:00Z. parseInstant() checks that the date exists, and the
 * conversions after it rely on that without checking again. minutesSinceEpoch() and instantAt()
 * are inverses and share the same constants, so a change to one needs the matching change in the
 * other. Nothing is kept between calls.
 */
#include "plan/instant.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vantorel::plan {
namespace {

bool leap(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table directly.
std::int32_t daysIn(std::int32_t year, std::int32_t month) {
  static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

// The digits of `text` as a number; empty when it holds anything else.
std::optional<std::int32_t> digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Cannot overflow for the callers here, which pass at most four digits.
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

Parsed<Instant> parseInstant(std::string_view text) {
  constexpr const char* kNotAnInstant = "is not a UTC time such as 2026-07-14T09:30Z or 2026-07-14";
  const bool withTime = text.size() == 17;
  // The length is tested first, so the fixed positions are read only in a text long enough to have
  // them. A full time has 17 characters, 10 for the date and 7 for a part such as T09:30Z.
  if ((text.size() != 10 && !withTime) || text[4] != '-' || text[7] != '-' ||
      (withTime && ((text[10] != 'T' && text[10] != 't') || text[13] != ':' ||
                    (text[16] != 'Z' && text[16] != 'z')))) {
    return {std::nullopt, kNotAnInstant};
  }
  const auto year = digits(text.substr(0, 4)), month = digits(text.substr(5, 2)),
             day = digits(text.substr(8, 2));
  const auto hour = withTime ? digits(text.substr(11, 2)) : std::optional<std::int32_t>(0);
  const auto minute = withTime ? digits(text.substr(14, 2)) : std::optional<std::int32_t>(0);
  if (!year || !month || !day || !hour || !minute) return {std::nullopt, kNotAnInstant};
  // The month's range has to be tested before daysIn() is called with it. The lower bounds of hour
  // and minute need no test, because digits() accepts no sign.
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysIn(*year, *month) ||
      *hour > 23 || *minute > 59) {
    return {std::nullopt, "is not a date and time that exist"};
  }
  return {Instant{*year, *month, *day, *hour * 60 + *minute}, {}};
}

// The year plus the part of it that has passed, in a leap year out of 366 days. 2026-07-14T09:30Z
// has 194 whole days behind it, so 279930 of 525600 minutes, which gives about 2026.5326.
double fractionalYear(const Instant& t) {
  std::int32_t dayOfYear = t.day - 1;
  for (std::int32_t m = 1; m < t.month; ++m) dayOfYear += daysIn(t.year, m);
  const double minutes = static_cast<double>(dayOfYear) * 1440 + t.minute;
  const double minutesInYear = (leap(t.year) ? 366.0 : 365.0) * 1440;
  return t.year + minutes / minutesInYear;
}

std::int64_t minutesSinceEpoch(const Instant& t) {
  // Days from the civil date (Howard Hinnant's algorithm).
  const std::int64_t y = t.year - (t.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so a negative year is shifted first to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (t.month + (t.month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return (era * 146097 + doe - 719468) * 1440 + t.minute;
}

Instant instantAt(std::int64_t minute) {
  // Rounds down for times before 1970 too: minute -1 gives day -1 and minute 1439 of it,
  // 1969-12-31T23:59Z.
  std::int64_t days = minute / 1440 - (minute % 1440 < 0 ? 1 : 0);
  const std::int64_t ofDay = minute - days * 1440;
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  // The corrections take out the leap days passed so far. Without them day 1460, the leap day that
  // ends the fourth year, would already count as year 4 instead of 3.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0: day 30 gives 0 and day 31 gives 1, April.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<std::int32_t>(y), static_cast<std::int32_t>(m), static_cast<std::int32_t>(d),
          static_cast<std::int32_t>(ofDay)};
}

std::string instantText(const Instant& t) {
  // Large enough for five 32-bit ints of any value with the separators.
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02dZ", static_cast<int>(t.year),
                static_cast<int>(t.month), static_cast<int>(t.day), static_cast<int>(t.minute / 60),
                static_cast<int>(t.minute % 60));
  return text;
}

std::optional<Instant> today() {
  // When the variable is set it decides alone: a value that does not parse gives no date, and the
  // clock is not asked. A time of day in it is kept, while the clock's date starts at minute 0.
  if (const char* given = std::getenv("VANTOREL_TODAY"); given != nullptr) {
    const Parsed<Instant> date = parseInstant(given);
    return date.value;
  }
  using namespace std::chrono;
  const year_month_day date{floor<days>(system_clock::now())};
  if (!date.ok()) return std::nullopt;
  return Instant{static_cast<int>(date.year()), static_cast<std::int32_t>(unsigned(date.month())),
                 static_cast<std::int32_t>(unsigned(date.day())), 0};
}

}  // namespace vantorel::plan
