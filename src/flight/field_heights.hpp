// The fields' heights the climb starts and the descent ends at, with
// --terrain: where the terrain model beside a field is higher than the
// data's elevation (a field's elevation in the data is often below the
// pixels around it), the climb and descent start and end at the model's,
// so that a normal take-off or landing is not planned into the ground.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flight/alternates.hpp"
#include "flight/route_legs.hpp"
#include "flight/terrain_rows.hpp"
#include "text/result.hpp"

namespace vantorel::flight {

// The heights (feet) of the route's two fields and each alternate's
// destination: the data's elevation (`elevations`, --elevations, over the
// route's), or the highest terrain under the track of the first or last
// mile from the field where that is higher; with a note for each field
// whose height the terrain sets, giving both.  An end without an
// elevation stays without.  Or why the tiles cannot be read.
struct FieldHeights {
  std::optional<double> departure, arrival;
  std::vector<std::optional<double>> alternates;  // each one's destination
  std::vector<std::string> notes;
};
text::Result<FieldHeights> fieldHeights(const TerrainRequest& request, const Legs& legs,
                                        const RoutePoints& route,
                                        std::optional<std::pair<float, float>> elevations,
                                        const std::vector<Alternate>& alternates);

// The two heights as --elevations gives them, where both are known.
std::optional<std::pair<float, float>> heightsOfEnds(const FieldHeights& heights);

// The alternates with their climbs from the destination's height and
// their descents to their own; or why one's cannot be placed.
text::Result<std::vector<Alternate>> fromFieldHeights(std::vector<Alternate> alternates,
                                                      const FieldHeights& heights,
                                                      const Phases& phases, nav::LegPath path);

}  // namespace vantorel::flight
