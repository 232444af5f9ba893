// Times as the programs write them: durations as H:MM and times of day
// as HH:MM, or HH:MMZ in UTC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantorel::text {

// A time as text, held without allocating.
struct TimeText {
  char chars[24];  // "-153722867280912930:07", the longest
  std::size_t size = 0;
  std::string_view view() const { return {chars, size}; }
};

// Whole minutes as H:MM, with a "-" before a negative time.
TimeText hoursAndMinutes(std::int64_t minutes);
std::optional<TimeText> hoursAndMinutes(const std::optional<std::int64_t>& minutes);

// A minute of the day, 0 to 1439, as HH:MM, or HH:MMZ in UTC.
TimeText clock(std::int32_t minuteOfDay, bool utc);
std::optional<TimeText> clock(const std::optional<std::int32_t>& minuteOfDay, bool utc);

// The time's text, or `otherwise` when there is none.
std::string_view orElse(const std::optional<TimeText>& t, std::string_view otherwise);

}  // namespace vantorel::text
