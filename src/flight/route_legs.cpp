/*
 * Turns a route, typed or read from a file, into points with neighbours at one place merged, then
 * into measured legs with the altitude of each. readRoutePoints gives the points that the other
 * functions work on. tooFewPoints belongs between it and the functions that use the first and last
 * point, as a route may come out with none. plannedLevels gives a level per point and measureLegs
 * one per leg, both resolving the altitude steps through levelChanges. Problems come back as
 * text::Result failures, ready to print.
 */
#include "flight/route_legs.hpp"

#include <algorithm>
#include <cmath>

#include "flight/data_points.hpp"
#include "geodesy/geodesy.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"
#include "values/units.hpp"

namespace vantorel::flight {
namespace {

// An empty altitude counts as unknown, not as zero, so the result is empty just when both are.
// This lets a running maximum start from empty.
std::optional<double> higher(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

// Every longitude at a pole is the same place, and so are longitudes 180
// and -180 on one latitude.
bool samePlace(nav::GeoPoint a, nav::GeoPoint b) {
  // The comparison is exact; nearly equal places are left to the distance test in distinctPoints.
  return a.latitude == b.latitude &&
         (std::fabs(a.latitude) == 90 || a.longitude == b.longitude ||
          (std::fabs(a.longitude) == 180 && a.longitude == -b.longitude));
}

// Two points closer than this are one waypoint: a shorter leg has no
// meaningful course.
constexpr double kSamePlaceMetres = 1;
// How many skipped points are named one by one.
constexpr std::size_t kSkipsNamed = 10;

// The route without the points at the same place as the point kept before
// them, and a note of each skip.
struct DistinctPoints {
  std::vector<route::Waypoint> kept;
  std::vector<std::string> notes;
};
DistinctPoints distinctPoints(const std::vector<route::Waypoint>& route, nav::LegPath path,
                              const std::string& file) {
  std::vector<route::Waypoint> kept;
  std::vector<std::string> notes;
  std::size_t skipped = 0;
  for (const route::Waypoint& point : route) {
    // Each point is measured against the last one kept, not the last one read, so slow drift is
    // not swallowed: of points at 0, 0.6 and 1.2 m along a line, the second is skipped and the
    // third kept. A route that comes back to a place after leaving it keeps both visits.
    if (!kept.empty() &&
        (samePlace(kept.back().place, point.place) ||
         geodesy::measureLeg(kept.back().place, point.place, path).metres < kSamePlaceMetres)) {
      // The count rises for skips that get no note too, since the closing note needs the total: 13
      // skips give 10 named notes and one for "3 more points".
      if (++skipped <= kSkipsNamed) {
        notes.push_back(text::located(file, point.line,
                                      pointName(point) + " is at the same place as " +
                                          pointName(kept.back()) + "; it is skipped"));
      }
      continue;
    }
    kept.push_back(point);
  }
  if (skipped > kSkipsNamed) {
    notes.push_back(file + ": " + std::to_string(skipped - kSkipsNamed) +
                    " more points at the same place as the point before them are skipped");
  }
  return {kept, notes};
}

// --altitude's changes of level, each at the first waypoint of its name
// after the one before; or why one has no such waypoint.
text::Result<std::vector<profile::LevelChange>> levelChanges(
    const std::vector<LevelStep>& steps, const std::vector<route::Waypoint>& points,
    const std::string& file) {
  std::vector<profile::LevelChange> changes;
  // The search starts at index 1 because the first waypoint cannot change the level. A larger
  // value also tells the failure message that an earlier change was found.
  std::size_t searched = 1;
  for (const LevelStep& step : steps) {
    std::size_t at = searched;
    while (at < points.size() && points[at].name != step.waypoint) ++at;
    if (at >= points.size()) {
      return text::Failure{"--altitude: " + text::quoted(step.waypoint) + " is not a waypoint of " +
                               file + (searched > 1 ? " after the change before it" : "") +
                               " (the first waypoint cannot change the level)",
                           text::kUsageError};
    }
    // Leg k runs from point k to point k + 1, so the last point starts no leg.
    if (at + 1 == points.size()) {
      return text::Failure{"--altitude: " + text::quoted(step.waypoint) +
                               " is the route's last waypoint: a change of level there has no "
                               "leg to be flown in",
                           text::kUsageError};
    }
    // The waypoint's index doubles as the number of the leg that starts there.
    changes.push_back({at, step.waypoint, step.feet});
    // The next step must lie strictly later, so the changes come out in rising leg order with no
    // leg twice. plannedLevels and measureLegs both depend on that. A name given in two steps
    // needs two waypoints of that name.
    searched = at + 1;
  }
  return changes;
}

}  // namespace

std::string pointName(const route::Waypoint& point) {
  return route::pointLabel(point.number, point.name);
}

text::Result<RoutePoints> readRoutePoints(const RouteRequest& request, text::InputSource& input,
                                          const std::string& file) {
  if (request.typed) {
    // Copied because the text read from standard input may replace it, while the request stays
    // const.
    std::string typedText = *request.typed;
    if (typedText == "-") {  // on standard input: longer than a command line holds
      const text::WholeInput content = text::readWhole(input, route::kMaxRouteBytes);
      if (content.error != 0) {
        return text::Failure{text::inputFailure(request.typedOption, content.error)};
      }
      if (content.tooLarge) {
        // The shift by 20 turns bytes into whole MiB for the message.
        return text::Failure{std::string(request.typedOption) + " -: larger than " +
                             std::to_string(route::kMaxRouteBytes >> 20) +
                             " MiB, too large for a route"};
      }
      typedText = content.bytes;
    }
    auto typed = typedPoints(typedText, request.navdataFolders, request.allowLongLegs,
                             request.typedName, request.typedOption);
    if (!typed) return typed.error();
    // Messages about typed text carry typedName in place of the file's name.
    DistinctPoints distinct = distinctPoints(typed->points, request.path, request.typedName);
    // Notes from finding the points come first, then those on skipped points.
    typed->notes.insert(typed->notes.end(), distinct.notes.begin(), distinct.notes.end());
    return RoutePoints{std::move(distinct.kept), typed->cruiseFeet, std::move(typed->notes),
                       std::move(typed->tas), std::move(typed->steps)};
  }
  const text::WholeInput content = text::readWhole(input, route::kMaxRouteBytes);
  if (content.error != 0) return text::Failure{text::inputFailure(file, content.error)};
  if (content.tooLarge) {
    return text::Failure{file + ": larger than " + std::to_string(route::kMaxRouteBytes >> 20) +
                         " MiB, too large for a route"};
  }
  auto read = route::readRoute(content.bytes, request.choice);
  if (!read) {
    return text::failureIn(file, read.error());
  }
  route::RouteFile& routeFile = *read;
  // Points are placed before they are compared, because distinctPoints needs their coordinates.
  auto placed =
      placedPoints(std::move(routeFile.points), request.navdataFolders, request.allowLongLegs, file);
  if (!placed) return placed.error();
  DistinctPoints distinct = distinctPoints(placed->points, request.path, file);
  placed->notes.insert(placed->notes.end(), distinct.notes.begin(), distinct.notes.end());
  // The move above took the points alone out of routeFile, so its cruise altitude is still there
  // to read. The TAS and steps keep their empty defaults.
  return RoutePoints{std::move(distinct.kept), routeFile.cruiseAltitudeFeet,
                     std::move(placed->notes)};
}

text::Result<void> tooFewPoints(const RoutePoints& route, const std::string& file) {
  // The count is taken after merging, so a file with two points at one place is refused as having
  // "1 distinct point".
  if (route.points.size() >= 2) return {};
  return text::Failure{file + ": the route has " +
                       (route.points.size() == 1 ? "1 distinct point" : "no point") +
                       "; a leg needs two"};
}

std::optional<double> fieldElevation(const route::Waypoint& point) {
  // The test is for presence, not value: a stated elevation of 0 ft is used and does not fall
  // through to the altitude.
  return point.elevationFeet ? point.elevationFeet : point.altitudeFeet;
}

std::pair<std::optional<double>, std::optional<double>> fieldElevations(
    std::optional<std::pair<float, float>> elevations, const RoutePoints& route) {
  if (elevations) return {elevations->first, elevations->second};
  // Needs at least one point, as front and back of an empty vector are undefined. Given elevations
  // return earlier, without touching the route.
  return {fieldElevation(route.points.front()), fieldElevation(route.points.back())};
}

std::optional<double> statedCruise(std::optional<float> altitudeFeet, const RoutePoints& route) {
  return altitudeFeet ? std::optional<double>(*altitudeFeet) : route.cruiseAltitudeFeet;
}

text::Result<std::vector<std::optional<double>>> plannedLevels(
    std::optional<double> cruiseFeet, const std::vector<LevelStep>& steps,
    const std::vector<route::Waypoint>& points, const std::string& file) {
  std::vector<std::optional<double>> levels(points.size(), cruiseFeet);
  auto changes = levelChanges(steps, points, file);
  if (!changes) return changes.error();
  // With no cruise, the first step is compared with 0, so a step to a level above 0 counts as a
  // climb, and the points up to and including its waypoint stay empty.
  double level = cruiseFeet.value_or(0);
  for (const profile::LevelChange& change : *changes) {
    const double feet = change.feet;
    // From a cruise of 8000 ft, a step to 6000 at point 2 makes levels[2] 6000 already, as the
    // descent is done by then. A step to 10000 there leaves levels[2] at 8000 and starts at
    // levels[3].
    const std::size_t from = feet < level ? change.leg : change.leg + 1;
    // Filling to the end is right because changes come in route order: a later one overwrites the
    // tail.
    for (std::size_t k = from; k < points.size(); ++k) levels[k] = feet;
    level = feet;
  }
  return levels;
}

text::Result<Legs> measureLegs(const LegRequest& request, const RoutePoints& route, bool profile,
                               const std::string& file) {
  const std::vector<route::Waypoint>& points = route.points;
  Legs legs;
  // Without the check, the unsigned size would wrap from 0 to a huge number and reserve would
  // throw.
  if (!points.empty()) legs.rows.reserve(points.size() - 1);
  legs.cruise = statedCruise(request.altitudeFeet, route);
  if (!legs.cruise && profile) {
    // A plan that states no cruise altitude (X-Plane's) may give one at
    // each fix: the climb ends at the highest of the en-route fixes'.
    std::optional<double> highest;
    // The two ends are left out, and writing i + 1 avoids subtracting from an unsigned size.
    // Altitudes of 500, 6000, 8000 and 700 give 8000; a route of two points leaves the cruise
    // empty and adds no note.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      highest = higher(highest, points[i].altitudeFeet);
    }
    if (highest) {
      legs.cruise = highest;
      legs.notes.push_back(file +
                           ": the plan states no cruise altitude: the climb and descent "
                           "are to " +
                           std::string(text::shortest(*highest).view()) +
                           " ft, the highest of its waypoints' (--altitude sets another)");
    }
  }
  auto changes = levelChanges(request.steps, points, file);
  if (!changes) return changes.error();
  legs.changes = *std::move(changes);
  // The level in force, carried from leg to leg until a change replaces it.
  std::optional<double> level = legs.cruise;
  std::size_t next = 0;  // the next change of level
  for (std::size_t i = 1; i < points.size(); ++i) {
    // One test per leg is enough, since no two changes share a leg and they come in rising order.
    if (next < legs.changes.size() && legs.changes[next].leg == i - 1) {
      level = legs.changes[next++].feet;
    }
    const geodesy::LegMeasure measure =
        geodesy::measureLeg(points[i - 1].place, points[i].place, request.path);
    // A level in force outranks the plan's altitudes at the leg's ends, which count just while
    // there is none.
    const std::optional<double> alt =
        level ? level : higher(points[i - 1].altitudeFeet, points[i].altitudeFeet);
    // An unknown altitude is written as 0 in the row, so the row alone cannot tell it from sea
    // level; legs.altitudes at the same index can.
    legs.rows.push_back({points[i - 1].name, points[i].name, i - 1, points[i - 1].place,
                         points[i].place, measure.course, measure.metres, table::Phase::cruise,
                         alt.value_or(0), alt.value_or(0)});
    legs.altitudes.push_back(alt);
    // Checked leg by leg, so the message names the first leg lacking an altitude. With a profile
    // the check is not made here.
    if (request.forecast && !profile && !alt) {
      return text::Failure{"--winds needs --altitude: " + file + " gives no altitude for " +
                               pointName(points[i - 1]) + " to " + pointName(points[i]),
                           text::kUsageError};
    }
  }
  return legs;
}

}  // namespace vantorel::flight
