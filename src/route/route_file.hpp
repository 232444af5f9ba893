// The routes vantorel-legs reads, told apart by their content: a GPX 1.1
// file (a <rte>'s points, a <trk>'s, or its <wpt>s), a Garmin flight plan
// (.fpl), a flight simulator's plan (.pln, X-Plane's .fms, Little Navmap's
// .lnmpln), or a CSV table of waypoints with latitude and longitude
// columns.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nav/geo_point.hpp"
#include "nav/point_kind.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::route {

// The largest route file read, and the deepest nesting of XML elements in
// one: a route is far smaller, and anything larger is refused before it
// can exhaust memory.
inline constexpr std::size_t kMaxRouteBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kMaxXmlDepth = 64;

// What a point is, where known: an airport, a navaid or a named fix of
// the navigation data, or a point of the user's own.
struct Waypoint {
  std::string name;  // may be empty
  nav::GeoPoint place;
  std::size_t line;                          // where the point is given in the file, from 1
  std::size_t number;                        // its place in the file's route, from 1
  std::optional<double> altitudeFeet;        // the planned altitude, where the file gives one
  std::optional<double> elevationFeet = {};  // the ground's, where the file gives it (GPX <ele>)
  std::optional<nav::PointKind> type = {};   // empty: a user's point
  std::string region = {};                   // the ICAO region of a point of the navigation data
  std::string airway = {};                   // the airway that leads to it; empty: direct
  // The file's own further cells for the point, by column name: a waypoint
  // table's other columns, a GPX point's description as "notes", a
  // navaid's frequency as "freq".
  std::vector<std::pair<std::string, std::string>> carried = {};
  // False for a point the file names by its ident alone, leaving its place
  // to a database (`place` is then 0, 0).
  bool placed = true;
};

// How diagnostics name a point: point 3 "NORTH".
std::string pointLabel(std::size_t number, std::string_view name);

// Which of a GPX file's routes or tracks, from 1, and how the messages
// name the choices (by the options that make them, "--route N").
struct RouteChoice {
  std::optional<std::size_t> route;
  std::optional<std::size_t> track;
  std::string_view routeName;
  std::string_view trackName;
};

// What a route file gives: its waypoints, in order, with valid
// coordinates, and the cruising altitude a simulator's plan states.
struct RouteFile {
  std::vector<Waypoint> points;
  std::optional<double> cruiseAltitudeFeet = {};
};

// The route in `content`, or the first problem found.  Without a choice,
// a GPX file of several routes, or of tracks only, is an error that lists
// them.
text::Result<RouteFile> readRoute(std::string_view content, RouteChoice choice);

}  // namespace vantorel::route
