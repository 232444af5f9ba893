// A route typed as text, "EGKA DCT SFD DCT LYD EGMD" or "LSZH ALPHA T99
// DELTA EDNY", as tokens, and what of the navigation data they need.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nav/geo_point.hpp"
#include "navdata/places.hpp"
#include "navdata/wanted.hpp"

namespace vantorel::navdata {

// One token of the text, separated by blanks, DCT left out.
struct RouteToken {
  std::string text;                       // as typed
  std::string ident;                      // in capitals, as the data spells idents
  std::size_t number;                     // its place among the text's tokens, from 1
  std::optional<nav::GeoPoint> position;  // when the token is a place itself
  // What a plan that names its points by ident alone says of one: a point,
  // never an airway, of this region and kind where given.
  bool namesPoint = false;
  std::string region = {};
  std::optional<PointKind> kind = {};
};

// An ICAO speed and level group, as a filed route gives the cruise
// ("N0110A050") or a change at a point ("DOLAS/N0120F075").
struct SpeedLevel {
  std::string group;  // as typed
  std::string tas;    // as --tas takes it: "110kt" (N), "200kmh" (K); empty for a Mach number
  std::optional<double>
      feet;  // A and F in hundreds of feet, S and M in tens of metres; none for VFR
};

// A route as pilots file it: its tokens, the speed and level group before
// the first point, the changes at points (by the index of the token they
// follow), and a note of each word passed over (SID, STAR, a runway after
// an airport, a group where none is read).
struct FiledRoute {
  std::vector<RouteToken> tokens;
  std::optional<SpeedLevel> cruise;
  std::vector<std::pair<std::size_t, SpeedLevel>> changes;
  std::vector<std::string> notes;
};

// The text's tokens.  A position is an ICAO latitude and longitude
// (47N008E, 4715N00830E, 471530N0083015E) or a latitude and a longitude in
// the forms the route files take, joined by "," or "/" (47.25,8.5 or
// N47°15'/E8°30').  DCT, SID and STAR are left out, and so is a runway
// after an airport ("EDDF/25C", "LOWW/RW16"); a speed and level group is
// read first, or after a point and "/".  The notes name the text as
// `where` says ("route text: token 3 ...").
FiledRoute readRouteText(std::string_view text, std::string_view where = "route text");

// The tokens alone.
std::vector<RouteToken> routeTokens(std::string_view text);

// What the tokens need of the data: every token that is no position may
// be a point, and every one between two others an airway.
Wanted wantedBy(const std::vector<RouteToken>& tokens);

}  // namespace vantorel::navdata
