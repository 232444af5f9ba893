// A route typed as text, "EGKA DCT SFD DCT LYD EGMD" or "LSZH ALPHA T99
// DELTA EDNY", resolved against the navigation data: its tokens, what of
// the data they need, and the points they name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/geodesy.hpp"
#include "navdata/places.hpp"
#include "navdata/wanted.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::navdata {

// One token of the text, separated by blanks, DCT left out.
struct RouteToken {
  std::string text;                       // as typed
  std::string ident;                      // in capitals, as the data spells idents
  std::size_t number;                     // its place among the text's tokens, from 1
  std::optional<nav::GeoPoint> position;  // when the token is a place itself
};

// The text's tokens.  A position is an ICAO latitude and longitude
// (47N008E, 4715N00830E, 471530N0083015E) or a latitude and a longitude in
// the forms the route files take, joined by "," or "/" (47.25,8.5 or
// N47°15'/E8°30').
std::vector<RouteToken> routeTokens(std::string_view text);

// What the tokens need of the data: every token that is no position may
// be a point, and every one between two others an airway.
Wanted wantedBy(const std::vector<RouteToken>& tokens);

// What the data holds of what was wanted.
struct FoundData {
  std::vector<NavPoint> airports, fixes, navaids;
  std::vector<AirwaySegment> segments;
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
