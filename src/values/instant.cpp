/*
 * Turns UTC instants from text into calendar fields and back, and into a fractional year or a
 * count of minutes since 1970, with the calendar of std::chrono doing the date arithmetic.
 * parseInstant is where text is checked; the conversions after it take the fields as a real date
 * and do not test them again. minutesSinceEpoch and instantAt undo each other, both by way of
 * sys_days. today and nowMinute look first at an environment variable, read with parseInstant, and
 * then at the system clock.
 */
#include "values/instant.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vantorel::values {
namespace {

using namespace std::chrono;

// The instant's date as the calendar has it.
year_month_day dateOf(const Instant& t) {
  // Builds the date without checking it: 30 February comes out as a value whose ok() is false,
  // which parseInstant relies on.
  return {year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
}

// The digits of `text` as a number; empty when it holds anything else.
std::optional<std::int32_t> digits(std::string_view text) {
  // Empty text would otherwise read as 0. Signs are refused too, and there is no overflow check,
  // since parseInstant passes at most four digits.
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

text::Result<Instant> parseInstant(std::string_view text) {
  constexpr const char* kNotAnInstant = "is not a UTC time such as 2026-07-14T09:30Z or 2026-07-14";
  const bool withTime = text.size() == 17;
  // The length is tested first, so the fixed positions read after it lie inside the text; 10 to 16
  // are read only when there are 17 characters.
  if ((text.size() != 10 && !withTime) || text[4] != '-' || text[7] != '-' ||
      (withTime && ((text[10] != 'T' && text[10] != 't') || text[13] != ':' ||
                    (text[16] != 'Z' && text[16] != 'z')))) {
    return text::Failure{kNotAnInstant};
  }
  const auto y = digits(text.substr(0, 4)), m = digits(text.substr(5, 2)),
             d = digits(text.substr(8, 2));
  // A date alone gets hour 0 and minute 0, so the checks below serve both forms.
  const auto hour = withTime ? digits(text.substr(11, 2)) : std::optional<std::int32_t>(0);
  const auto minute = withTime ? digits(text.substr(14, 2)) : std::optional<std::int32_t>(0);
  if (!y || !m || !d || !hour || !minute) return text::Failure{kNotAnInstant};
  const Instant t{*y, *m, *d, *hour * 60 + *minute};
  // The calendar of std::chrono accepts a year 0, so the year needs its own test. 24:00 is
  // refused, not carried into the next day.
  if (*y < 1 || !dateOf(t).ok() || *hour > 23 || *minute > 59) {
    return text::Failure{"is not a date and time that exist"};
  }
  return t;
}

double fractionalYear(const Instant& t) {
  const year_month_day date = dateOf(t);
  // Whole days since 1 January, 0 on that day itself. For 2025-07-02T12:00Z it is 182, so 182 x
  // 1440 + 720 = 262800 minutes of 525600, giving 2025.5.
  const auto dayOfYear = (sys_days{date} - sys_days{date.year() / January / 1}).count();
  const double minutes = static_cast<double>(dayOfYear) * 1440 + t.minute;
  const double minutesInYear = (date.year().is_leap() ? 366.0 : 365.0) * 1440;
  return t.year + minutes / minutesInYear;
}

std::int64_t minutesSinceEpoch(const Instant& t) {
  return static_cast<std::int64_t>(sys_days{dateOf(t)}.time_since_epoch().count()) * 1440 +
         t.minute;
}

Instant instantAt(std::int64_t minute) {
  // floor goes towards the past, so minutes before 1970 work: -1 gives 1969-12-31 and minute 1439
  // of that day, where truncation would give 1970-01-01 and minute -1.
  const sys_days date = floor<days>(sys_time<minutes>{minutes{minute}});
  const year_month_day ymd{date};
  const auto ofDay = (sys_time<minutes>{minutes{minute}} - date).count();
  return {static_cast<int>(ymd.year()),
          static_cast<std::int32_t>(static_cast<unsigned>(ymd.month())),
          static_cast<std::int32_t>(static_cast<unsigned>(ymd.day())),
          static_cast<std::int32_t>(ofDay)};
}

std::string instantText(const Instant& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02dZ", static_cast<int>(t.year),
                static_cast<int>(t.month), static_cast<int>(t.day), static_cast<int>(t.minute / 60),
                static_cast<int>(t.minute % 60));
  return text;
}

std::optional<Instant> today() {
  if (const char* given = std::getenv("VANTOREL_TODAY"); given != nullptr) {
    // Once the variable is set its text decides the result, and the clock is not consulted even
    // when the text does not parse.
    const text::Result<Instant> date = parseInstant(given);
    return text::valueIf(date);
  }
  const year_month_day date{floor<days>(system_clock::now())};
  if (!date.ok()) return std::nullopt;
  return Instant{static_cast<int>(date.year()), static_cast<std::int32_t>(unsigned(date.month())),
                 static_cast<std::int32_t>(unsigned(date.day())), 0};
}

std::int64_t nowMinute() {
  if (const char* given = std::getenv("VANTOREL_NOW"); given != nullptr) {
    // Text that does not parse falls through to the clock here, unlike in today.
    if (const text::Result<Instant> now = parseInstant(given); now) {
      return minutesSinceEpoch(*now);
    }
  }
  return floor<minutes>(system_clock::now()).time_since_epoch().count();
}

}  // namespace vantorel::values
