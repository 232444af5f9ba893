// What lies beneath each row: the highest terrain within a corridor on
// either side of it and the lowest safe altitude over that, from a folder
// of elevation tiles read apart from the program; and where the planned
// altitude is below the safe altitude, or meets the terrain itself.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flight/table_column.hpp"
#include "rows/route_row.hpp"
#include "terrain/terrain_wire.hpp"
#include "text/result.hpp"

namespace vantorel::flight {

// --terrain's folder, --corridor's half width (nm), the rows' path, and
// the terrain reader's program.
struct TerrainRequest {
  std::string folder;
  double corridorNm;
  nav::LegPath path;
  std::string program;
  // Where the reader keeps the rasters' extents; none when there is no
  // cache.
  std::string extentIndex = {};
};

// The planned altitude at a row's start and end, feet; empty where no
// altitude is planned.
using PlannedFeet = std::optional<std::pair<double, double>>;

// The ground under a piece of a row's track, feet: its lowest and highest,
// where the tiles say.
struct GroundFeet {
  std::optional<double> lowest, highest;
};

struct TerrainColumns {
  // terrain_ft and safe_ft, and clearance_ft where any row's is known
  std::vector<TableColumn> columns;
  std::vector<std::string> notes;
  std::vector<std::vector<GroundFeet>> ground;  // each row's pieces'
};

// The rows' terrain_ft and safe_ft cells (empty where a tile is missing
// under the corridor; where a tile has a void there, terrain_ft the
// highest terrain known, a lower bound marked "partial" in a
// terrain_partial column, and safe_ft empty), and clearance_ft, the least height of
// each row's planned path above the terrain under its track (below 0
// where it meets it; the first and last mile of each part of the flight,
// on its fields, left out), with a note for each missing or void cell of
// tiles, each row planned below its safe altitude and each row whose path
// meets the terrain under its track; or why the tiles cannot be read.
// `planned` holds each row's planned altitudes; `partStarts` the row each
// part of the flight from a field to a field starts at (the route's, then
// each alternate's).  Below the safe altitude within 5 nm of a field is a
// take-off's or a landing's, said once for the flight, not by the row.
text::Result<TerrainColumns> terrainColumns(const TerrainRequest& request,
                                            const std::vector<rows::RouteRow>& rows,
                                            const std::vector<PlannedFeet>& planned,
                                            const std::vector<std::size_t>& partStarts = {0});

// The tiles' answer for the places of `asked`, read apart from the
// program by request.program; or why there is none.
text::Result<terrain::TerrainAnswer> readTerrain(const TerrainRequest& request,
                                                 const terrain::TerrainRequest& asked);

// Each row's planned altitudes: its ends' when the flight is profiled,
// else its leg's altitude where one is known.
std::vector<PlannedFeet> plannedFeet(const std::vector<rows::RouteRow>& rows,
                                     const std::vector<std::optional<double>>& legAltitudes,
                                     bool profiled);

}  // namespace vantorel::flight
