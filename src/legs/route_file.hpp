// The routes vantorel-legs reads, told apart by their content: a GPX 1.1
// file (a <rte>'s points, or its <wpt>s when it has no route), a Garmin
// flight plan (.fpl), or a CSV table of waypoints with the header
// name,lat,lon.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "nav/geodesy.hpp"

namespace vantorel::legs {

// The largest route file read, and the deepest nesting of XML elements in
// one: a route is far smaller, and anything larger is refused before it
// can exhaust memory.
inline constexpr std::size_t kMaxRouteBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kMaxXmlDepth = 64;

struct Waypoint {
  std::string name;  // may be empty
  nav::GeoPoint place;
  std::size_t line;  // where the point is given in the file, from 1
};

struct RouteError {
  std::size_t line;  // 0 when the problem is the file as a whole
  std::string message;
};

// The waypoints of the route in `content`, in order, with valid
// coordinates, or the first problem found.  `routeNumber` (from 1) chooses
// among a GPX file's routes; without it, a file of several routes is an
// error that lists them.
std::variant<std::vector<Waypoint>, RouteError> readRoute(std::string_view content,
                                                          std::optional<std::size_t> routeNumber);

}  // namespace vantorel::legs
