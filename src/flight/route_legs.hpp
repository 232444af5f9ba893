// The route as legs: the route file's points, each at a place of its
// own, and the legs between them measured on the WGS84 ellipsoid.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flight/level_step.hpp"
#include "nav/geo_point.hpp"
#include "profile/climb_descent.hpp"
#include "route/route_file.hpp"
#include "text/diagnostics.hpp"
#include "text/streams.hpp"

namespace vantorel::flight {

// How the messages name the route of --route-text, as they name a file.
inline constexpr std::string_view kTypedRouteName = "route text";

// How the messages name a point: point 3 "NORTH".
std::string pointName(const route::Waypoint& point);

// The route file's points, each at a place of its own, and the cruise
// altitude it states; or why they make no route.
struct RoutePoints {
  std::vector<route::Waypoint> points;
  std::optional<double> cruiseAltitudeFeet;
  std::vector<std::string> notes;  // the points skipped
  // A filed route's TAS ("110kt") and changes of level, for the options
  // that give none.
  std::string tas = {};
  std::vector<LevelStep> steps = {};
};

// Where the route's points come from: a route file (its route or track
// as `choice` says), or route text typed (--route-text) with its points
// found in the navigation data of `navdataFolders`.  Points closer than a
// metre along `path` are one.
struct RouteRequest {
  std::optional<std::string> typed;
  std::vector<std::string> navdataFolders;
  route::RouteChoice choice;
  nav::LegPath path;
  bool allowLongLegs = false;  // a typed route's legs far longer than it needs are meant
  // How the messages name typed text and the option it comes from.
  std::string typedName = std::string(kTypedRouteName);
  std::string_view typedOption = "--route-text";
};

// The route file's points, read whole from `input`, or the typed route's.
text::Result<RoutePoints> readRoutePoints(const RouteRequest& request, text::InputSource& input,
                                          const std::string& file);

// Nothing when the route's distinct points make a leg, else why not.
text::Result<void> tooFewPoints(const RoutePoints& route, const std::string& file);

// The elevation of the field at `point` as the route gives it: the
// ground's, else the route file's altitude at the point; empty where it
// gives neither.
std::optional<double> fieldElevation(const route::Waypoint& point);

// The departure's and the destination's field elevations: --elevations'
// (`elevations`, feet) when given, else the route's.
std::pair<std::optional<double>, std::optional<double>> fieldElevations(
    std::optional<std::pair<float, float>> elevations, const RoutePoints& route);

// The cruise altitude the pilot states: --altitude's (`altitudeFeet`),
// else the route file's own; empty when neither gives one.
std::optional<double> statedCruise(std::optional<float> altitudeFeet, const RoutePoints& route);

// Each point's planned level for a plan: the cruise (`cruiseFeet`), changed
// at the steps' waypoints, where a descent has reached its level and a
// climb has not begun; empty without a cruise.  Or why a step has no such
// waypoint.
text::Result<std::vector<std::optional<double>>> plannedLevels(
    std::optional<double> cruiseFeet, const std::vector<LevelStep>& steps,
    const std::vector<route::Waypoint>& points, const std::string& file);

// How the legs are measured and flown: along `path`, at --altitude's
// cruise and changes of level; `forecast` when each leg needs an altitude
// to be given its weather.
struct LegRequest {
  nav::LegPath path;
  std::optional<float> altitudeFeet;
  std::vector<LevelStep> steps;
  bool forecast;
};

// One row per leg, flown at the cruising altitude: the option's, else the
// plan's own, which a plan straight from one airport to another gives
// nowhere else; else, with a climb or descent, the highest of the
// en-route waypoints' altitudes, with a note; else the higher of the
// leg's ends' planned altitudes.
struct Legs {
  std::vector<rows::RouteRow> rows;
  std::vector<std::optional<double>> altitudes;  // each leg's, where known
  std::optional<double> cruise;
  std::vector<std::string> notes = {};  // where the cruise altitude comes from, when said
  std::vector<profile::LevelChange> changes = {};  // --altitude's, at the legs they start
};

text::Result<Legs> measureLegs(const LegRequest& request, const RoutePoints& route, bool profile,
                               const std::string& file);

}  // namespace vantorel::flight
