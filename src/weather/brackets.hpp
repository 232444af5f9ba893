// Which of a forecast's validity times and isobaric levels a flight's
// time and a point's pressure lie between, and the weights that
// interpolate between them: pure arithmetic, no file.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "text/result.hpp"

namespace vantorel::weather {

// The two validity times around the flight's (equal when one serves), and
// the weight in [0, 1] of the later.
struct TimeBracket {
  std::int64_t before, after;  // UTC, minutes since 1970
  std::int64_t minute;         // the flight's time, or the one validity time
  double weight;
  std::optional<std::string> note;  // when one time serves a flight near it
};

// How far from a file's one validity time a flight may be and still take it.
inline constexpr std::int64_t kNearbyMinutes = 3 * 60;

// The times around `minute` among a file's `times` (not empty).  Without a
// minute the file must hold one time.  A file of one time serves a flight
// within kNearbyMinutes of it, with a note when they differ.  Otherwise the
// flight must lie within the file's times.  Else the line saying why,
// naming `file`, and `timeName` as what gives the time ("--time").
text::Result<TimeBracket> timeBracket(const std::set<std::int64_t>& times,
                                      std::optional<std::int64_t> minute, std::string_view file,
                                      std::string_view timeName);

// The levels a pressure is interpolated between, pascals: `lower` the
// higher pressure and `upper` the lower; equal for one level.
struct LevelBracket {
  double lower, upper;
  double pascals;  // the point's own pressure
};

// The levels around `pascals` among `levels` (not empty), or the lowest
// alone when `pascals` lies below it (a higher pressure); empty when it
// lies above the highest.
std::optional<LevelBracket> levelBracket(const std::set<double>& levels, double pascals);

// The weight in [0, 1] of the lower level: linear in the logarithm of
// pressure, 0 for one level.
double lowerWeight(const LevelBracket& bracket);

// A validity time as the messages give it, "2026-07-14T12:00Z".
std::string validityText(std::int64_t minute);

// "850 hPa", or "85050 Pa" for a level between whole hectopascals.
std::string levelText(double pascals);

// The published levels (GFS's) a file needs beside its own to reach
// `pascals` beyond them: ": add 900 hPa, 925 hPa, 950 hPa"; empty when
// none would.
std::string levelsToAdd(double pascals, const std::set<double>& levels);

}  // namespace vantorel::weather
