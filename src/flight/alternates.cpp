/*
 * Reads each alternate as a route of its own that starts at the destination, measures its legs,
 * sets up its climb and descent, and later appends its flown rows to the route's. readAlternates
 * comes first; alternateLegs gathers the legs it measured, and withAlternates joins its result
 * with one FlownRows for each alternate, in the same order. Both ends rely on an alternate's first
 * point being the destination: readAlternates puts it there and withAlternates leaves it out.
 */
#include "flight/alternates.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "geodesy/geodesy.hpp"
#include "platform/fd_streams.hpp"
#include "text/characters.hpp"
#include "text/diagnostics.hpp"
#include "text/quote.hpp"

namespace vantorel::flight {
namespace {

// The route of one --alternate value, as it is given.
text::Result<RoutePoints> givenRoute(const AlternateRequest& request, const std::string& given,
                                     const std::string& name) {
  RouteRequest asked{std::nullopt, request.navdataFolders, {}, request.path, request.allowLongLegs};
  if (!namesRouteFile(given)) {
    asked.typed = given;
    asked.typedName = name;
    asked.typedOption = "--alternate";
    // readRoutePoints takes an input for typed text too, so it gets an empty one.
    text::MemoryInput none("");
    auto typed = readRoutePoints(asked, none, name);
    if (!typed) return typed.error();
    return typed;
  }
  const platform::NamedInput file = platform::openInput(given);
  if (file.error != 0) return text::Failure{text::inputFailure(given, file.error)};
  platform::FdInput input(file.fd);
  // The result is held until the file is closed, so that a failed reading closes it as well.
  auto read = readRoutePoints(asked, input, given);
  platform::closeInput(file);
  return read;
}

// Points closer than this are one, as the route's are.
constexpr double kSamePlaceMetres = 1;

}  // namespace

bool namesRouteFile(std::string_view given) {
  constexpr std::array<std::string_view, 6> kExtensions = {".GPX", ".FPL",    ".PLN",
                                                           ".FMS", ".LNMPLN", ".CSV"};
  const std::string upper = text::upperCase(given);
  return std::any_of(kExtensions.begin(), kExtensions.end(), [&](std::string_view extension) {
    // The value must be longer than the extension: "EDKB.gpx" names a file, ".gpx" alone is taken
    // as route text. The extensions are compared in upper case, so a new one must be written so.
    return upper.size() > extension.size() && upper.ends_with(extension);
  });
}

// `route` must have at least one point, as its last is the destination. The first value that fails
// ends the reading, and the alternates before it are dropped.
text::Result<std::vector<Alternate>> readAlternates(const AlternateRequest& request,
                                                    const RoutePoints& route,
                                                    std::optional<double> arrivalFeet,
                                                    std::optional<double> cruiseFeet,
                                                    const Phases& phases) {
  std::vector<Alternate> alternates;
  // Each one's name stays where it is: its profile's request names it.
  alternates.reserve(request.given.size());
  for (const std::string& given : request.given) {
    const std::string name = "--alternate " + text::quoted(given);
    auto read = givenRoute(request, given, name);
    if (!read) return read.error();
    // From the destination, as its field: a first point at its place is it.
    route::Waypoint destination = route.points.back();
    // Set even when arrivalFeet is empty, so an elevation the route's own point had does not
    // survive here.
    destination.elevationFeet = arrivalFeet;
    destination.carried.clear();
    RoutePoints points = *std::move(read);
    // With the destination EDDK, "EDDK EDKB" and "EDKB" both end as EDDK, EDKB: the first loses
    // its own EDDK here, before the destination is put in front.
    if (!points.points.empty() &&
        geodesy::measureLeg(destination.place, points.points.front().place, request.path).metres <
            kSamePlaceMetres) {
      points.points.erase(points.points.begin());
    }
    points.points.insert(points.points.begin(), std::move(destination));
    // Tested after the destination is in: a value that names only the destination leaves one
    // point, and no leg.
    if (auto made = tooFewPoints(points, name); !made) return made.error();
    // An altitude the alternate's own text or file gives goes before the route's cruise.
    if (!points.cruiseAltitudeFeet) points.cruiseAltitudeFeet = cruiseFeet;
    points.steps.clear();
    auto legs = measureLegs({request.path, request.altitudeFeet, {}, request.forecast}, points,
                            phases.climbsOrDescends(), name);
    if (!legs) return legs.error();
    alternates.push_back({name, std::move(points), *std::move(legs), std::nullopt});
    // From here the element in the vector is used: the local points and legs are moved from.
    Alternate& alternate = alternates.back();
    if (!phases.climbsOrDescends()) continue;
    const std::vector<route::Waypoint>& its = alternate.route.points;
    const bool climbs = phases.climb.has_value(), descends = phases.descent.has_value();
    if ((climbs && !fieldElevation(its.front())) || (descends && !fieldElevation(its.back()))) {
      // Where both elevations are missing, only the destination's is reported.
      const bool atStart = climbs && !fieldElevation(its.front());
      return text::Failure{alternate.name + ": no elevation for " +
                           (atStart ? "the destination, from which it climbs"
                                    : pointName(its.back()) + ", to which it descends") +
                           (atStart ? ": give --elevations DEP/ARR" : ": end it at an airport")};
    }
    auto setup = profileSetup(std::nullopt, request.path, phases, alternate.legs, alternate.route,
                              alternate.name);
    if (!setup) return setup.error();
    alternate.profile = *std::move(setup);
    alternate.profile->request.altitudeOption = "--alternate-altitude";
  }
  return alternates;
}

std::vector<rows::RouteRow> alternateLegs(const std::vector<Alternate>& alternates) {
  std::vector<rows::RouteRow> rows;
  for (const Alternate& alternate : alternates) {
    rows.insert(rows.end(), alternate.legs.rows.begin(), alternate.legs.rows.end());
  }
  return rows;
}

WholeFlight withAlternates(FlownRows route, Legs legs, RoutePoints points,
                           const std::vector<Alternate>& alternates,
                           std::vector<FlownRows> flownAlternates) {
  WholeFlight whole{std::move(route), std::move(legs), std::move(points.points), 0};
  whole.routeRows = whole.flown.rows.size();
  for (std::size_t k = 0; k < alternates.size(); ++k) {
    // Read before the altitudes grow. After a route of 3 legs and 4 points, an alternate's legs 0
    // and 1 become 3 and 4; its 3 points add 2, and leg 4 ends at points[5].
    const std::size_t firstLeg = whole.legs.altitudes.size();
    whole.partStarts.push_back(whole.flown.rows.size());
    for (rows::RouteRow& row : flownAlternates[k].rows) {
      row.leg += firstLeg;
      whole.flown.rows.push_back(std::move(row));
    }
    const Legs& itsLegs = alternates[k].legs;
    whole.legs.altitudes.insert(whole.legs.altitudes.end(), itsLegs.altitudes.begin(),
                                itsLegs.altitudes.end());
    // Its first point is the destination, already the route's last.
    const std::vector<route::Waypoint>& itsPoints = alternates[k].route.points;
    whole.points.insert(whole.points.end(), itsPoints.begin() + 1, itsPoints.end());
  }
  return whole;
}

}  // namespace vantorel::flight
