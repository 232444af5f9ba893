// A folder of elevation tiles as pilots download them, read with GDAL:
// SRTM .hgt tiles (1" and 3"), Copernicus DEM GeoTIFFs and any other
// north-up latitude/longitude raster of the formats below; and the
// highest terrain along each piece of the rows asked for.
#pragma once

#include <string>

#include "terrain/extent_index.hpp"
#include "terrain/terrain_wire.hpp"
#include "text/result.hpp"

namespace vantorel::terrain {

// The answer to `request` from the tiles in `folder` and the folders in it
// (two deep): for each piece, the highest pixel whose centre is within
// the corridor, and under the track (within half a pixel of it), searched
// at each tile's own resolution.  Where no tile covers part of a corridor,
// or a tile has a void there, the piece's height is empty and the 1° cell
// is named.  Or one line saying why the folder cannot be read.  Runs GDAL
// in this process.
// The grids of rasters whose names do not place them are taken from
// `extents` where their files are unchanged, and those read are kept there.
text::Result<TerrainAnswer> highestAlong(const std::string& folder, const TerrainRequest& request,
                                         ExtentIndex& extents);

}  // namespace vantorel::terrain
