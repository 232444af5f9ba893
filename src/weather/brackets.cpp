/*
 * Finds the forecast times and pressure levels on either side of a flight's own, with the weight
 * for interpolating between them, and words the messages for when there are none. Both searches
 * rely on std::set keeping its members in ascending order, and on the set not being empty. For
 * levels that order runs from the highest altitude to the lowest, since pressure falls with
 * height. levelBracket gives the pair that lowerWeight then weighs, and levelsToAdd names the
 * published levels that would extend a file's range.
 */
#include "weather/brackets.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "text/quote.hpp"
#include "text/time_text.hpp"
#include "values/instant.hpp"

namespace vantorel::weather {
namespace {

// The isobaric levels weather centres publish (GFS's), hPa, highest
// pressure first: what a file missing an altitude's levels is told to add.
constexpr double kPublishedLevels[] = {1000, 975, 950, 925, 900, 850, 800, 750, 700, 650, 600,
                                       550,  500, 450, 400, 350, 300, 250, 200, 150, 100};

// The clock time of a minute, "13:30Z", and a span of minutes, "1:30".
std::string clockText(std::int64_t minute) {
  return std::string(text::clock(values::instantAt(minute).minute, true).view());
}
std::string spanText(std::int64_t minutes) {
  return std::string(text::hoursAndMinutes(minutes).view());
}

}  // namespace

text::Result<TimeBracket> timeBracket(const std::set<std::int64_t>& times,
                                      std::optional<std::int64_t> minute, std::string_view file,
                                      std::string_view timeName) {
  const std::int64_t first = *times.begin();
  if (!minute) {
    if (times.size() != 1) {
      return text::Failure{std::string(file) + ": the file holds " + std::to_string(times.size()) +
                           " validity times (" + text::joined(times, validityText) + "): give " +
                           std::string(timeName)};
    }
    return TimeBracket{first, first, first, 0.0, std::nullopt};
  }
  // Tested before the range check, which a lone time passes only when it equals the flight's. A
  // flight exactly 180 minutes away is still served; at 181 it falls through to the failure below.
  if (times.size() == 1 && std::llabs(*minute - first) <= kNearbyMinutes) {
    // One forecast hour, downloaded for a flight near it: taken as it is.
    TimeBracket one{first, first, *minute, 0.0, std::nullopt};
    if (*minute != first) {
      one.note = "forecast valid " + clockText(first) + ", flight at " + clockText(*minute) + ": " +
                 spanText(std::llabs(*minute - first)) + " from it";
    }
    return one;
  }
  const auto next = times.lower_bound(*minute);
  // The end means the flight is after the last time; the beginning without an exact match means it
  // is before the first. Ruling out both is what lets std::prev be used below.
  if (next == times.end() || (*next != *minute && next == times.begin())) {
    return text::Failure{
        "the flight's time, " + validityText(*minute) + ", is outside the forecast's (" +
        text::joined(times, validityText) + ")" +
        (times.size() == 1 ? " and more than " + spanText(kNearbyMinutes) + " from it" : "")};
  }
  // An exact match uses one time twice, and the weight is then 0, which avoids dividing by zero.
  // Between times 720 and 900, a flight at 765 gets 45 / 180 = 0.25 for the later.
  const std::int64_t after = *next, before = *next == *minute ? *next : *std::prev(next);
  const double weight =
      after == before ? 0.0
                      : static_cast<double>(*minute - before) / static_cast<double>(after - before);
  return TimeBracket{before, after, *minute, weight, std::nullopt};
}

std::optional<LevelBracket> levelBracket(const std::set<double>& levels, double pascals) {
  // Lowest and highest are meant by altitude, so the lowest level is the set's largest pressure.
  const double lowest = *levels.rbegin(), highest = *levels.begin();
  // Below the lowest level nothing is extrapolated: that level stands on both sides, and
  // lowerWeight gives 0 for it.
  if (pascals > lowest) return LevelBracket{lowest, lowest, pascals};
  if (pascals < highest) return std::nullopt;
  const auto upper = levels.lower_bound(pascals);  // the first level at or below in pressure
  const double at = *upper;
  // The two tests above keep the pressure within the set, so a level is found, and one before it
  // exists unless the match is exact. With levels 70000 and 85000, a pressure of 80000 gives lower
  // 85000 and upper 70000.
  return at == pascals ? LevelBracket{at, at, pascals}
                       : LevelBracket{at, *std::prev(upper), pascals};
}

double lowerWeight(const LevelBracket& b) {
  // Equal levels would make this 0 / 0. For 80000 between 85000 and 70000 the weight is about
  // 0.69, against 0.67 if it were linear in pressure.
  return b.lower == b.upper
             ? 0.0
             : (std::log(b.pascals) - std::log(b.upper)) / (std::log(b.lower) - std::log(b.upper));
}

std::string validityText(std::int64_t minute) {
  return values::instantText(values::instantAt(minute));
}

std::string levelText(double pascals) {
  char text[32];
  if (std::fmod(pascals, 100) == 0) {
    std::snprintf(text, sizeof text, "%.0f hPa", pascals / 100);
  } else {
    std::snprintf(text, sizeof text, "%.0f Pa", pascals);
  }
  return text;
}

std::string levelsToAdd(double pascals, const std::set<double>& levels) {
  const double lowest = *levels.rbegin(), highest = *levels.begin();
  std::vector<double> add;
  if (pascals > lowest) {
    // Walks the table backwards, so pressures rise from the file's lowest level towards the point.
    // With 85000 as the file's largest pressure and a point at 94000 it adds 900, 925 and 950 hPa;
    // the last is added before the loop stops because it is the one that reaches the point.
    for (auto level = std::rbegin(kPublishedLevels); level != std::rend(kPublishedLevels);
         ++level) {
      const double at = *level * 100;
      if (at <= lowest) continue;
      add.push_back(at);
      if (at >= pascals) break;
    }
  } else {
    // Upwards the table's own order serves: with a highest level of 50000 and a point at 42000 it
    // adds 450 and 400 hPa.
    for (const double level : kPublishedLevels) {
      const double at = level * 100;
      if (at >= highest) continue;
      add.push_back(at);
      if (at <= pascals) break;
    }
  }
  // Happens when the file already reaches the end of the published range, for example 1000 hPa
  // with a point at a higher pressure still.
  if (add.empty()) return "";
  return ": add " + text::joined(add, levelText);
}

}  // namespace vantorel::weather
