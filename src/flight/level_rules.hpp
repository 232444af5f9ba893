// The cruising-level rule checked over a flight's cruise rows: each row
// whose planned altitude is not a cruising level of the semicircular rule
// for its magnetic track, named with the nearest levels that are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nav/cruising_levels.hpp"
#include "rows/route_row.hpp"

namespace vantorel::flight {

// --rules, and the variation the track is made magnetic by: --var's text
// for every row, or each row's own (--var wmm); neither for the true track.
struct LevelRequest {
  nav::FlightRules rules;
  std::string variation;
  std::vector<std::string> rowVariations = {};
};

// A note for each cruise row (every row, in a flight without phases)
// planned at an altitude (`altitudes`, a row's; empty where none) that the
// rule does not allow, and one when the track is true for want of a
// variation.  VFR levels apply above 3,000 ft.
std::vector<std::string> levelNotes(const LevelRequest& request,
                                    const std::vector<rows::RouteRow>& rows,
                                    const std::vector<std::optional<double>>& altitudes,
                                    bool profiled);

}  // namespace vantorel::flight
