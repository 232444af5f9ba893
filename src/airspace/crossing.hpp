// Where a row's path is inside an airspace's shape: the stretches between
// where it enters and where it leaves, found piece by piece along the path
// in the plane tangent to the ellipsoid at each piece (a mile or less).
#pragma once

#include <vector>

#include "nav/geo_point.hpp"

namespace vantorel::airspace {

// A stretch of a row, metres from its start.
struct Stretch {
  double enter, leave;
};

// Whether `p` is inside `polygon` (closed implicitly, longitudes
// continuous; across 180° too).
bool inside(const std::vector<nav::GeoPoint>& polygon, nav::GeoPoint p);

// The box of latitudes and longitudes a shape or a path lies in, its
// longitudes continuous from its first point's (east may pass 180).
struct Bounds {
  double south, north, west, east;
};
Bounds boundsOf(const std::vector<nav::GeoPoint>& points);

// Whether a path in `path` may be inside a shape in `shape`: their boxes,
// a little widened, meet, whole turns of longitude apart or not.  A path
// they do not meet has no stretch inside it.
bool mayMeet(const Bounds& shape, const Bounds& path);

// The stretches of the row through `places` (its start, equal pieces of
// its path, its end; `metres` long) inside `polygon`, in order.
std::vector<Stretch> stretchesInside(const std::vector<nav::GeoPoint>& polygon,
                                     const std::vector<nav::GeoPoint>& places, double metres);

}  // namespace vantorel::airspace
