// The minimum off-route altitude over each row, from X-Plane's grid of
// them in the navigation data (earth_mora.dat): the highest of the 1°
// sectors its track crosses.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flight/table_column.hpp"
#include "nav/geo_point.hpp"
#include "rows/route_row.hpp"
#include "text/result.hpp"

namespace vantorel::flight {

// The 1° sectors a piece from `a` to `b` crosses, by their south-west
// corners (whole degrees, longitudes -180 to 179), the piece taken as a
// straight line in latitude and longitude (the shorter way round).
std::vector<std::pair<int, int>> sectorsCrossed(nav::GeoPoint a, nav::GeoPoint b);

struct MoraColumn {
  std::optional<TableColumn> column;  // none when the data has no grid
  std::vector<std::string> notes;
  std::vector<std::optional<double>> feet = {};  // each row's, where known
};

// mora_ft: each row's highest MORA over the sectors its track crosses,
// empty where one of them has none; none when `navdataFolders` is empty or
// holds no earth_mora.dat; or why the grid cannot be read.
text::Result<MoraColumn> moraColumn(const std::vector<std::string>& navdataFolders,
                                    const std::vector<rows::RouteRow>& rows, nav::LegPath path);

}  // namespace vantorel::flight
