// The alternates: each one's legs from the destination, its route typed
// as --route-text's is or read from a route file, measured as the route's
// are and flown at --alternate-altitude (else the cruise) with the
// aircraft's climb and descent, from the arrival at the destination; and
// the flight with them after its own rows, for the columns made row by
// row.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flight/phases.hpp"
#include "flight/profiled_rows.hpp"
#include "flight/route_legs.hpp"
#include "flight/row_weather.hpp"
#include "route/route_file.hpp"
#include "text/result.hpp"

namespace vantorel::flight {

// What --alternate gives, each value in order: route text from the
// destination, or a route file (named by its extension, namesRouteFile);
// --alternate-altitude; and how the route's own points are found and
// measured.
struct AlternateRequest {
  std::vector<std::string> given;
  std::optional<float> altitudeFeet;
  std::vector<std::string> navdataFolders;
  nav::LegPath path;
  bool allowLongLegs = false;
  bool forecast = false;  // whether each leg needs an altitude for its weather
};

// Whether an --alternate value names a route file: it ends in .gpx, .fpl,
// .pln, .fms, .lnmpln or .csv, in any case.
bool namesRouteFile(std::string_view given);

// One alternate: how the messages name it (--alternate "EDKB"), its points
// from the destination, its legs, and its climb and descent where the
// route has them.
struct Alternate {
  std::string name;
  RoutePoints route;
  Legs legs;
  std::optional<ProfileSetup> profile;
};

// Each alternate of `request`, from the destination of `route` (whose
// field elevation is `arrivalFeet`, where known), at `cruiseFeet` unless
// --alternate-altitude is given; or why one cannot be read or flown: a
// route that cannot be read, one without a leg, a climb or descent
// without its field's elevation.
text::Result<std::vector<Alternate>> readAlternates(const AlternateRequest& request,
                                                    const RoutePoints& route,
                                                    std::optional<double> arrivalFeet,
                                                    std::optional<double> cruiseFeet,
                                                    const Phases& phases);

// Every alternate's legs, for the forecast to be read for them with the
// route's.
std::vector<rows::RouteRow> alternateLegs(const std::vector<Alternate>& alternates);

// The flight and its alternates after it as one table's rows, each
// alternate's flown (flyLegs) from the arrival at the destination: each
// row's leg and each leg's altitude numbered on from the route's, and the
// points continued so that a leg's end is still points[leg + 1].
// `routeRows` is how many rows are the route's own; `partStarts` the row
// each part of the flight from a field to a field starts at: 0, then each
// alternate's first.
struct WholeFlight {
  FlownRows flown;
  Legs legs;
  std::vector<route::Waypoint> points;
  std::size_t routeRows;
  std::vector<std::size_t> partStarts = {0};
};
WholeFlight withAlternates(FlownRows route, Legs legs, RoutePoints points,
                           const std::vector<Alternate>& alternates,
                           std::vector<FlownRows> flownAlternates);

}  // namespace vantorel::flight
