// Where a place lies in a forecast's regular latitude/longitude grid, as
// GRIB describes the grid: pure arithmetic, no file.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <vector>

#include "nav/geo_point.hpp"

namespace vantorel::weather {

// A regular latitude/longitude grid by its GRIB keys: Ni points along a
// parallel from longitude1 to longitude2, Nj along a meridian from
// latitude1 to latitude2 (degrees), and its scanning mode's flags.
struct Grid {
  long ni = 0, nj = 0;
  double latitude1 = 0, longitude1 = 0, latitude2 = 0, longitude2 = 0;
  long iNegative = 0, jPositive = 0, jConsecutive = 0;
  bool operator==(const Grid&) const = default;
};

// The four grid points around a place, by column (i) and row (j) from 0,
// and the weights in [0, 1] of the second column and the second row for
// bilinear interpolation.
struct GridCell {
  std::size_t i0, i1, j0, j1;
  double fx, fy;
};

// A point of the grid: its column and row, from 0.
struct GridNode {
  std::size_t i, j;
  auto operator<=>(const GridNode&) const = default;
};

// The grid's steps in degrees, west to east and north to south, and
// whether it goes round the earth (its last column a step from its first).
struct GridSteps {
  double dLongitude, dLatitude;
  bool global;
};
GridSteps stepsOf(const Grid& grid);

// The cell around `p`; empty when `p` lies outside the grid or the grid
// has no extent.  A grid that goes round the earth wraps from its last
// column to its first; longitudes are taken modulo 360.
std::optional<GridCell> cellOf(const Grid& grid, nav::GeoPoint p);

// The grid points near the line from `from` to `to` along `path`, sorted
// and without repeats: those of every cell the line crosses inside the
// grid and of the cells around them, so that the four points of the cell
// around any place on the line are among them.
std::vector<GridNode> nodesAlong(const Grid& grid, nav::GeoPoint from, nav::GeoPoint to,
                                 nav::LegPath path);

}  // namespace vantorel::weather
