// A route typed as text, its tokens resolved against the navigation data:
// the points they name, airways flown along.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/geodesy.hpp"
#include "navdata/places.hpp"
#include "navdata/route_tokens.hpp"
#include "navdata/wanted.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::navdata {

// What the data holds of what was wanted.
struct FoundData {
  std::vector<NavPoint> airports, fixes, navaids;
  std::vector<AirwaySegment> segments;
  std::vector<std::string> notes;  // the rows each file passed over
};

// A point of the route, in order.
struct RoutePoint {
  std::string ident;              // the data's, or a position's token as typed
  std::optional<PointKind> kind;  // empty for a position
  std::string region;             // empty where the data has none
  nav::GeoPoint place;
  std::optional<double> elevationFeet;  // an airport's
  std::string airway;                   // the airway it is reached by; empty: direct
};

struct ResolvedRoute {
  std::vector<RoutePoint> points;
  std::vector<std::string> notes;  // the namesakes chosen among others near
};

// The route the tokens name.  The first and last tokens are looked up
// among the airports first, the others among the fixes and navaids first;
// a token between two points that names an airway is flown along it, from
// the one to the other as its segments allow.  Among namesakes, the one
// nearest the point before is taken (for the first, nearest the next), a
// DME at its VOR's place being the VOR; a note names the choice when
// another lies within 500 nm.  An unknown ident or airway, or an airway
// that does not join its two points, fails naming the token, its place in
// the text, and the data's idents one edit away.
text::Result<ResolvedRoute> resolveRoute(const std::vector<RouteToken>& tokens,
                                         const FoundData& data, const Wanted& wanted);

}  // namespace vantorel::navdata
