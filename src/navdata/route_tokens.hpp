// A route typed as text, "EGKA DCT SFD DCT LYD EGMD" or "LSZH ALPHA T99
// DELTA EDNY", as tokens, and what of the navigation data they need.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/geodesy.hpp"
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

// The text's tokens.  A position is an ICAO latitude and longitude
// (47N008E, 4715N00830E, 471530N0083015E) or a latitude and a longitude in
// the forms the route files take, joined by "," or "/" (47.25,8.5 or
// N47°15'/E8°30').
std::vector<RouteToken> routeTokens(std::string_view text);

// What the tokens need of the data: every token that is no position may
// be a point, and every one between two others an airway.
Wanted wantedBy(const std::vector<RouteToken>& tokens);

}  // namespace vantorel::navdata
