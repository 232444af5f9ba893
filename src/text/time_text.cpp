/*
 * Formats minute counts into a small buffer returned by value, with overloads that pass an absent
 * time through until orElse replaces it.
 */
#include "text/time_text.hpp"

#include <charconv>

namespace vantorel::text {

TimeText hoursAndMinutes(std::int64_t minutes) {
  // The magnitude in unsigned arithmetic, where that of INT64_MIN fits.
  const auto magnitude =
      minutes < 0 ? 0 - static_cast<std::uint64_t>(minutes) : static_cast<std::uint64_t>(minutes);
  const std::uint64_t rest = magnitude % 60;
  TimeText t;
  // The sign is written apart from the hours, which come from the magnitude: -5 gives "-0:05",
  // where an hour of 0 could not carry it.
  if (minutes < 0) t.chars[t.size++] = '-';
  const auto hours = std::to_chars(t.chars + t.size, t.chars + sizeof t.chars, magnitude / 60);
  t.size = static_cast<std::size_t>(hours.ptr - t.chars);
  t.chars[t.size++] = ':';
  t.chars[t.size++] = static_cast<char>('0' + rest / 10);
  t.chars[t.size++] = static_cast<char>('0' + rest % 10);
  return t;
}

TimeText clock(std::int32_t minuteOfDay, bool utc) {
  const std::int32_t h = minuteOfDay / 60, m = minuteOfDay % 60;
  // The Z is stored either way, and the size decides whether view() shows it: 810 gives "13:30" or
  // "13:30Z".
  return {{static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
           static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), 'Z'},
          utc ? 6u : 5u};
}

std::optional<TimeText> hoursAndMinutes(const std::optional<std::int64_t>& minutes) {
  if (!minutes) return std::nullopt;
  return hoursAndMinutes(*minutes);
}
std::optional<TimeText> clock(const std::optional<std::int32_t>& minuteOfDay, bool utc) {
  if (!minuteOfDay) return std::nullopt;
  return clock(*minuteOfDay, utc);
}

// The result points into `t` or `otherwise`, so the one chosen must outlive it.
std::string_view orElse(const std::optional<TimeText>& t, std::string_view otherwise) {
  return t ? t->view() : otherwise;
}

}  // namespace vantorel::text
