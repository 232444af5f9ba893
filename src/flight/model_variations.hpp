// Each leg's magnetic variation from the World Magnetic Model, for the
// table's var column.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flight/row_weather.hpp"
#include "route/route_file.hpp"
#include "rows/route_row.hpp"
#include "text/diagnostics.hpp"
#include "values/instant.hpp"

namespace vantorel::flight {

// Each row's variation cell from the World Magnetic Model at its
// midpoint, at --time, else its weather's validity time, else today; or
// why there are none.  With --depart, each row at its own date, the
// middle of its time.  A row in the model's blackout zone is noted, at the
// line of `points` (the route's) it ends at, in `file`.
// --time, else --depart (as given, for the messages), and the rows' path.
struct VariationRequest {
  std::optional<values::Instant> time, departure;
  std::string timeText, departText;
  nav::LegPath path;
};
struct ModelVariations {
  std::vector<std::string> cells;
  std::vector<std::string> notes;
};
text::Result<ModelVariations> modelVariations(const VariationRequest& request,
                                              const FlownRows& flown,
                                              const std::vector<route::Waypoint>& points,
                                              const std::vector<std::string>& magneticDirectories,
                                              const std::string& file);

}  // namespace vantorel::flight
