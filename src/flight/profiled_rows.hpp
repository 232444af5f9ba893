// The legs flown, and cut where the climb and descent end: the climb and
// descent's request from the options, the aircraft and the route, and its
// rounds, each in the forecast's winds on the round before's rows.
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

// Legs flown: in their weather from `startMinute` (with --depart: the
// departure, or for an alternate the arrival at the destination), and
// with `profile` cut where the climb and descent end, each round placed
// in the winds of the round before's rows.  The notes are the legs'
// weather's and the last round's, naming the route.
text::Result<FlownRows> flyLegs(const std::vector<rows::RouteRow>& legs,
                                const std::optional<ProfileSetup>& profile,
                                const WeatherSource& source, std::optional<double> startMinute);

}  // namespace vantorel::flight
