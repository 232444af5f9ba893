// A route typed as text, its tokens resolved against the navigation data:
// the points they name, airways flown along.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/geo_point.hpp"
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
  std::optional<double> elevationFeet;   // an airport's
  std::string airway;                    // the airway it is reached by; empty: direct
  std::optional<double> frequency = {};  // a navaid's: kHz for an NDB, MHz otherwise
  std::string fieldKind = {};            // an airport's not open to aeroplanes (NavPoint's)
};

struct ResolvedRoute {
  std::vector<RoutePoint> points;
  std::vector<std::string> notes;  // the namesakes chosen among others near
};

// A leg flown direct this much longer than the route needs is refused
// unless the pilot says it is meant: longer than kLongLegNm and than the
// distance between the route's first and last points.
inline constexpr double kLongLegNm = 300;

// The route the tokens name.  Every point takes the place of the file
// that defines it, also when an airway reaches it: an airway end of the
// oldest files, which gives a place, is the namesake nearest that place.
//
// Among namesakes, the choice that makes the whole route shortest is
// taken, each token's candidates being: for the first and last, the
// airports, and the fixes and navaids not near an airport of the name;
// for the others, the fixes and navaids, and the airports not near one of
// the name (a DME at its VOR's place is the VOR).  A note names a choice
// when another namesake lies within 500 nm of the point before it (for
// the first, of the next).  A token between two points that names an
// airway is flown along it from the one to the other as its segments
// allow; one shaped like an airway ("L50") that is some other point is
// said in a note.
//
// A direct leg longer than kLongLegNm and than the distance between the
// route's ends fails naming its token, the place taken and the distance,
// unless `allowLongLegs`.  An unknown ident, a point not on its airway, or
// an airway that does not join its two points fails naming the token, its
// place in the text, and the data's idents one edit away nearest the
// route (or the airway's points nearest the point).
//
// A token a plan gives (RouteToken::namesPoint) is never an airway, and its
// region and kind narrow its namesakes where they match one.
struct ResolveOptions {
  bool allowLongLegs = false;
  std::string where = "route text";  // how messages name the route
  std::string unit = "token";        // and its parts
};
text::Result<ResolvedRoute> resolveRoute(const std::vector<RouteToken>& tokens,
                                         const FoundData& data, const Wanted& wanted,
                                         const ResolveOptions& options = {});

}  // namespace vantorel::navdata
