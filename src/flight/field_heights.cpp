#include "flight/field_heights.hpp"

#include <cmath>

#include "flight/row_places.hpp"
#include "nav/units.hpp"
#include "text/number_format.hpp"

namespace vantorel::flight {
namespace {

// The first mile of a row from its start, or its last mile to its end: its
// two places nearest the field.
std::vector<nav::GeoPoint> mileAt(const rows::RouteRow& row, nav::LegPath path, bool atEnd) {
  const std::vector<nav::GeoPoint> places = rowPlaces(row, path);
  if (atEnd) return {places[places.size() - 2], places.back()};
  return {places.front(), places[1]};
}

// The field's height: its elevation, or the terrain's where higher, noted.
// `what` is what starts or ends there: "the climb starts".
std::optional<double> heightOf(std::optional<double> elevation,
                               const std::optional<double>& terrainMetres, const std::string& name,
                               const char* what, std::vector<std::string>& notes) {
  if (!elevation || !terrainMetres) return elevation;
  const double terrain = std::ceil(*terrainMetres * nav::kFeetPerMetre - 1e-6);
  if (terrain <= *elevation) return elevation;
  notes.push_back("--terrain: the terrain at " + name + ", " + text::groupedWhole(terrain) +
                  " ft, is above its elevation, " + text::groupedWhole(*elevation) +
                  " ft: " + what + " there (the density altitude keeps the elevation)");
  return terrain;
}

}  // namespace

text::Result<FieldHeights> fieldHeights(const TerrainRequest& request, const Legs& legs,
                                        const RoutePoints& route,
                                        std::optional<std::pair<float, float>> elevations,
                                        const std::vector<Alternate>& alternates) {
  // The miles asked: the route's first and last, then each alternate's last.
  terrain::TerrainRequest asked{request.corridorNm * nav::kMetresPerNauticalMile, {}};
  asked.rows.push_back(mileAt(legs.rows.front(), request.path, false));
  asked.rows.push_back(mileAt(legs.rows.back(), request.path, true));
  for (const Alternate& alternate : alternates) {
    asked.rows.push_back(mileAt(alternate.legs.rows.back(), request.path, true));
  }
  auto read = readTerrain(request, asked);
  if (!read) return read.error();
  // The terrain under the mile's track itself: a hill beside the field
  // within the corridor is no reason to start the climb above the runway.
  const auto highest = [&](std::size_t k) { return read->rows[k].front().track; };
  FieldHeights made;
  const auto [departure, arrival] = fieldElevations(elevations, route);
  made.departure = heightOf(departure, highest(0), pointName(route.points.front()),
                            "the climb starts", made.notes);
  made.arrival =
      heightOf(arrival, highest(1), pointName(route.points.back()), "the descent ends", made.notes);
  for (std::size_t k = 0; k < alternates.size(); ++k) {
    const route::Waypoint& end = alternates[k].route.points.back();
    made.alternates.push_back(heightOf(fieldElevation(end), highest(k + 2), pointName(end),
                                       "its descent ends", made.notes));
  }
  return made;
}

std::optional<std::pair<float, float>> heightsOfEnds(const FieldHeights& heights) {
  if (!heights.departure || !heights.arrival) return std::nullopt;
  return std::pair{static_cast<float>(*heights.departure), static_cast<float>(*heights.arrival)};
}

text::Result<std::vector<Alternate>> fromFieldHeights(std::vector<Alternate> alternates,
                                                      const FieldHeights& heights,
                                                      const Phases& phases, nav::LegPath path) {
  for (std::size_t k = 0; k < alternates.size() && k < heights.alternates.size(); ++k) {
    Alternate& alternate = alternates[k];
    if (!alternate.profile || !heights.arrival || !heights.alternates[k]) continue;
    auto setup = profileSetup(
        std::pair{static_cast<float>(*heights.arrival), static_cast<float>(*heights.alternates[k])},
        path, phases, alternate.legs, alternate.route, alternate.name);
    if (!setup) return setup.error();
    setup->request.altitudeOption = alternate.profile->request.altitudeOption;
    alternate.profile = *std::move(setup);
  }
  return alternates;
}

}  // namespace vantorel::flight
