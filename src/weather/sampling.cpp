/*
 * Works out from a forecast file's index what each sample point of a route needs, and which fields
 * are worth reading for it. samplingFor collects the file's times and levels, then fills one
 * Sampling step by step: times, levels, grid cells, and last the fields that follow from the times
 * and levels. The per-point vectors run through the legs in order and share one index, so a leg
 * must have as many altitudes as points. The first step that fails ends the work with its message.
 * fieldsToRead then widens the finished Sampling to a whole range of levels and times.
 */
#include "weather/sampling.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "nav/atmosphere.hpp"
#include "text/quote.hpp"

namespace vantorel::weather {
namespace {

// The limit itself is allowed: with the lowest level at 4,800 ft, a leg down to 2,800 ft is served
// and one down to 2,700 ft is refused. The refusal in bracketLevels spells out 2000 ft in its
// text, so the two must change together.
constexpr double kNoteFeet = 2000;  // how far below the lowest level its values are used

// The times of each sample point: one validity time, or the two around
// the flight's, or around each point's, of the file's `times`.  Of the
// notes that a single validity time serves the flight, the one of the
// point farthest from it is said.
text::Result<void> bracketTimes(const ForecastRequest& request, const std::set<std::int64_t>& times,
                                Sampling& sampling) {
  std::optional<TimeBracket> farthest;
  // Points that ask for the same time share one bracket, so the legs without minutes of their own
  // cost one timeBracket call between them.
  std::map<std::optional<std::int64_t>, TimeBracket> found;  // by the time asked for
  for (const LegSamples& leg : request.legs) {
    for (std::size_t k = 0; k < leg.points.size(); ++k) {
      const std::optional<std::int64_t> minute =
          leg.minutes.empty() ? request.minute : std::optional(leg.minutes[k]);
      if (const auto known = found.find(minute); known != found.end()) {
        sampling.times.push_back(known->second);
        continue;
      }
      const auto bracketed = timeBracket(times, minute, request.file, request.timeName);
      if (!bracketed) return bracketed.error();
      const TimeBracket& time = *bracketed;
      // The comparison is strict, so of two points equally far away the earlier one's note is
      // kept.
      if (time.note && (!farthest || std::llabs(time.minute - time.before) >
                                         std::llabs(farthest->minute - farthest->before))) {
        farthest = time;
      }
      found.emplace(minute, time);
      sampling.times.push_back(time);
    }
  }
  if (farthest) sampling.notes.push_back(*farthest->note);
  return {};
}

// Each sample point's levels.  A leg is named at its lowest (highest)
// point when any of it lies below (above) the file's levels.
text::Result<void> bracketLevels(const ForecastRequest& request, Sampling& sampling) {
  const std::set<double>& levels = sampling.levels;
  // The set ascends in pascals and pressure falls with height, so its last element is the lowest
  // level. The set must hold at least one level here.
  const double lowest = *levels.rbegin();
  const auto levelList = [&] {
    return text::joined(std::vector<double>(levels.rbegin(), levels.rend()), levelText);
  };
  std::vector<LevelBracket>& brackets = sampling.brackets;
  std::size_t below = 0;
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    const LegSamples& leg = request.legs[i];
    // These are iterators, read only inside the loop below, which a leg without altitudes never
    // enters.
    const auto [low, high] =
        std::minmax_element(leg.altitudesFeet.begin(), leg.altitudesFeet.end());
    bool legBelow = false;
    for (const double feet : leg.altitudesFeet) {
      const double p = nav::pressureAtAltitude(feet);
      const std::optional<LevelBracket> bracket = levelBracket(levels, p);
      // Above the highest level there is no fallback as there is below the lowest. The message and
      // the levels it suggests are worked out for the leg's highest altitude, which need not be
      // the one that failed first.
      if (!bracket) {
        return text::Failure{"leg " + std::to_string(i + 1) + " at " +
                             std::to_string(std::lround(*high)) +
                             " ft lies above the forecast's highest level; the file holds " +
                             levelList() + levelsToAdd(nav::pressureAtAltitude(*high), levels)};
      }
      // A greater pressure is a lower altitude, so this point is below every level of the file.
      if (p > lowest) {
        const double lowestFeet = nav::altitudeOfPressure(lowest);
        if (lowestFeet - *low > kNoteFeet) {
          return text::Failure{
              "leg " + std::to_string(i + 1) + " at " + std::to_string(std::lround(*low)) +
              " ft lies more than 2000 ft below the forecast's lowest level; the file holds " +
              levelList() + levelsToAdd(nav::pressureAtAltitude(*low), levels)};
        }
        // legBelow makes a leg count once, however many of its points are below. With legs 2, 3
        // and 5 below, leg 2 writes the note, below ends at 3, and the note closes with "and for 2
        // more legs".
        if (!legBelow && below++ == 0) {
          char text[160];
          std::snprintf(text, sizeof text,
                        "leg %zu at %ld ft lies below the forecast's lowest level, %s (%ld ft): "
                        "that level's wind is used",
                        i + 1, std::lround(*low), levelText(lowest).c_str(),
                        std::lround(lowestFeet));
          sampling.notes.push_back(text);
        }
        legBelow = true;
      }
      brackets.push_back(*bracket);
    }
  }
  // The last note is the one written in the loop, as this function adds no other.
  if (below > 1) {
    sampling.notes.back() += " (and for " + std::to_string(below - 1) + " more legs)";
  }
  return {};
}

// Where each sample point lies in the grid.
text::Result<void> placeInGrid(const ForecastRequest& request, const Grid& grid,
                               Sampling& sampling) {
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    for (const nav::GeoPoint& p : request.legs[i].points) {
      const std::optional<GridCell> c = cellOf(grid, p);
      if (!c) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "leg %zu lies outside the forecast's area (latitudes %g to %g, "
                      "longitudes %g to %g)",
                      i + 1, grid.latitude1, grid.latitude2, grid.longitude1, grid.longitude2);
        return text::Failure{request.file + ": " + text};
      }
      // Pushed in the same leg and point order as times and brackets, so one index serves all
      // three.
      sampling.cells.push_back(*c);
    }
  }
  return {};
}

// The fields the points' levels and times need, in the order they are
// checked; a missing temperature drops the temperatures, a missing wind
// fails.
text::Result<void> findFields(const ForecastRequest& request,
                              const std::map<FieldKey, std::size_t>& messages, Sampling& sampling) {
  std::set<FieldKey> seen;
  for (std::size_t point = 0; point < sampling.brackets.size(); ++point) {
    const LevelBracket& b = sampling.brackets[point];
    const TimeBracket& time = sampling.times[point];
    for (const double level : {b.lower, b.upper}) {
      for (const std::int64_t t : {time.before, time.after}) {
        for (const char kind : {'u', 'v', 't'}) {
          const FieldKey key{kind, level, t};
          // A key comes up again when points share a level and time, or when both ends of a
          // bracket are equal. It is recorded before the lookup, so a missing temperature is also
          // handled once.
          if (!seen.insert(key).second) continue;
          if (messages.count(key) == 0) {
            if (kind == 't') {
              sampling.temperatures = false;
              continue;
            }
            return text::Failure{request.file + ": no " + std::string(1, kind) + " field at " +
                                 levelText(level) + " valid " + validityText(t)};
          }
          sampling.fields.push_back(key);
        }
      }
    }
  }
  return {};
}

}  // namespace

text::Result<Sampling> samplingFor(const ForecastRequest& request, const Grid& grid,
                                   const std::map<FieldKey, std::size_t>& messages) {
  std::set<std::int64_t> times;
  Sampling sampling;
  for (const auto& [key, message] : messages) {
    // Times and levels come from the u fields alone. A level with u but no v still counts here,
    // and findFields refuses it if a point needs it.
    if (key.kind == 'u') {
      times.insert(key.minute);
      sampling.levels.insert(key.pascals);
    }
    // So far this means only that the file has some temperature; findFields clears it when a
    // needed one is missing.
    sampling.temperatures = sampling.temperatures || key.kind == 't';
  }
  // findFields must come last, because it reads times and brackets for each point. When a request
  // fails in several ways, this order decides which one is reported.
  if (auto timed = bracketTimes(request, times, sampling); !timed) return timed.error();
  if (auto levelled = bracketLevels(request, sampling); !levelled) return levelled.error();
  if (auto placed = placeInGrid(request, grid, sampling); !placed) return placed.error();
  if (auto found = findFields(request, messages, sampling); !found) return found.error();
  return sampling;
}

// The nodes follow from each leg's two ends and the path, so sampling the same leg more finely
// does not change them.
std::vector<GridNode> nodesAround(const ForecastRequest& request, const Grid& grid) {
  std::vector<GridNode> nodes;
  for (const LegSamples& leg : request.legs) {
    if (leg.points.empty()) continue;
    const std::vector<GridNode> along =
        nodesAlong(grid, leg.points.front(), leg.points.back(), request.path);
    nodes.insert(nodes.end(), along.begin(), along.end());
  }
  std::sort(nodes.begin(), nodes.end());
  // unique drops only equal neighbours, hence the sort before it.
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

std::vector<FieldKey> fieldsToRead(const Sampling& sampling, const ForecastRequest& request,
                                   const std::map<FieldKey, std::size_t>& messages) {
  // Without fields there are no sample points either, and the front calls below would have nothing
  // to read.
  if (sampling.fields.empty()) return {};
  // Both are heights held as pressures: lowest keeps the greatest pascals and highest the
  // smallest, which is why max and min look swapped below.
  double lowest = sampling.fields.front().pascals, highest = lowest;
  for (const FieldKey& key : sampling.fields) {
    lowest = std::max(lowest, key.pascals);
    highest = std::min(highest, key.pascals);
  }
  for (const double feet : request.alsoFeet) {
    // An altitude above the file's highest level has no bracket and widens nothing.
    if (const auto b = levelBracket(sampling.levels, nav::pressureAtAltitude(feet))) {
      lowest = std::max(lowest, b->lower);
      highest = std::min(highest, b->upper);
    }
  }
  // The times: those the points lie between, and when each point has its
  // own, every later one too, which a slower flight can reach.
  std::int64_t first = sampling.times.front().before, last = sampling.times.front().after;
  for (const TimeBracket& t : sampling.times) {
    first = std::min(first, t.before);
    last = std::max(last, t.after);
  }
  const bool ownTimes = std::any_of(request.legs.begin(), request.legs.end(),
                                    [](const LegSamples& leg) { return !leg.minutes.empty(); });
  std::vector<FieldKey> read;
  for (const auto& [key, message] : messages) {
    // Fields are taken by range: with lowest 85000 and highest 70000, a level at 77500 is read
    // though no point asked for it. With times from 600 to 780, a field at 960 is read only when
    // some leg has its own minutes.
    if (key.pascals <= lowest && key.pascals >= highest && key.minute >= first &&
        (ownTimes || key.minute <= last) && (key.kind != 't' || sampling.temperatures)) {
      read.push_back(key);
    }
  }
  return read;
}

}  // namespace vantorel::weather
