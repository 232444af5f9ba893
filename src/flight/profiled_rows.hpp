// The legs cut where the climb and descent end: the profile's request
// from the options, the aircraft and the route, and its rounds, each in
// the forecast's winds on the round before's rows.
#pragma once

#include <string>
#include <vector>

#include "flight/phases.hpp"
#include "flight/route_legs.hpp"
#include "flight/row_weather.hpp"
#include "profile/climb_descent.hpp"
#include "text/result.hpp"

namespace vantorel::flight {

// What the climb and descent are placed from, checked, and the altitudes
// beside the cruise's the forecast is read for: the fields' and the
// steps'.
struct ProfileSetup {
  profile::ProfileRequest request;
  std::vector<double> alsoFeet;
};

// The profile of a route with a climb or descent (phases.climbsOrDescends()), or
// why there is none: no cruise altitude, no elevation for a field that is
// climbed from or descended to, or altitudes checkProfile refuses.  The
// fields' elevations are `elevations` (--elevations, feet) when given.
// `file` outlives the setup, which names it.
text::Result<ProfileSetup> profileSetup(std::optional<std::pair<float, float>> elevations,
                                        nav::LegPath path, const Phases& phases, const Legs& legs,
                                        const RoutePoints& route, const std::string& file);

// The rows and their weather once the climb and descent are placed,
// starting from the legs and their weather, and the last round's notes,
// naming the route.
struct ProfiledRows {
  std::vector<rows::RouteRow> rows;
  RowWeather weather;
  std::vector<std::string> notes;
};
text::Result<ProfiledRows> placeProfile(const std::vector<rows::RouteRow>& legs,
                                        const ProfileSetup& setup, const WeatherSource& source,
                                        RowWeather legWeather);

}  // namespace vantorel::flight
