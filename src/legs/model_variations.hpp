// Each leg's magnetic variation from the World Magnetic Model, for the
// table's var column.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "legs/options.hpp"
#include "plan/instant.hpp"
#include "profile/climb_descent.hpp"
#include "route/route_file.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::legs {

// Each leg's variation cell from the World Magnetic Model at its
// midpoint, at --time, else the forecast's validity time, else today; or
// why there are none.  With --depart, each row at its own date, from
// `starts` (the minute each row starts at, and the arrival).  A leg in the
// model's blackout zone is noted.
struct ModelVariations {
  std::vector<std::string> cells;
  std::vector<std::string> notes;
};
text::Result<ModelVariations> modelVariations(const Options& options,
                                              std::optional<plan::Instant> forecastTime,
                                              const std::vector<profile::RouteRow>& rows,
                                              const std::vector<route::Waypoint>& points,
                                              const std::vector<std::string>& magneticDirectories,
                                              const std::string& file,
                                              const std::vector<double>& starts);

}  // namespace vantorel::legs
