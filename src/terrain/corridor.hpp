// Which pixels of an elevation raster lie within a corridor around a short
// piece of a leg: the pixels whose centres are within a distance of the
// straight segment between its ends, in the plane tangent to the WGS84
// ellipsoid at the segment's middle latitude (for pieces of a few miles
// the plane's error is below a metre).
#pragma once

#include <vector>

#include "nav/geo_point.hpp"

namespace vantorel::terrain {

// A raster on a latitude/longitude grid: the north-west corner of its
// first pixel, degrees, and each pixel's size, degrees (south- and
// eastward, both positive).
struct RasterGrid {
  double west, north;
  double pixelLongitude, pixelLatitude;
  int columns, rows;
};

// The pixels of one raster row from `first` to `last`, both included.
struct PixelSpan {
  int row, first, last;
};

// Which ends of a piece its corridor rounds: a leg's corridor is the
// pieces' bands abeam them, with its first piece's start and its last
// piece's end rounded, so that the pieces' corridors do not overlap.
struct Caps {
  bool start = true, end = true;
};

// The pixels of `grid` whose centres lie within `halfWidthMetres` of the
// segment from `a` to `b` (a piece of a leg, at most a few miles long),
// abeam it or, at an end `caps` rounds, around that end; a span for each
// raster row that has any, north to south.  Longitudes are taken as the
// nearest turn to `a`'s, so a piece across 180° finds its pixels on
// either side.
std::vector<PixelSpan> corridorSpans(const RasterGrid& grid, nav::GeoPoint a, nav::GeoPoint b,
                                     double halfWidthMetres, Caps caps = {});

// The box, degrees, that holds every place within `halfWidthMetres` of the
// segment from `a` to `b`; east may exceed 180 and west be below -180.
struct Box {
  double west, south, east, north;
};
Box corridorBox(nav::GeoPoint a, nav::GeoPoint b, double halfWidthMetres);

}  // namespace vantorel::terrain
