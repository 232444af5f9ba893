// A place on the earth, the two lines a leg may follow between two, and a
// longitude written near another: the words the geodesy (geodesy/) and
// every room that names places share.  Pure: no library.
#pragma once

#include <cmath>

namespace vantorel::nav {

// A place: latitude in [-90, 90] and longitude in [-180, 180], degrees,
// north and east positive.
struct GeoPoint {
  double latitude;
  double longitude;
};

enum class LegPath {
  rhumbLine,    // the line of constant true course
  greatCircle,  // the geodesic, the shortest path
};

// `longitude` moved by whole turns to within half a turn of `near`,
// degrees: the same meridian, written as the one nearest another.
inline double nearestTurn(double longitude, double near) {
  // Many turns away, or not finite, in one step: the loops then take at
  // most one turn more, and never run on (NaN for what is not finite).
  if (!(std::fabs(longitude - near) <= 720)) {
    longitude = near + std::remainder(longitude - near, 360.0);
  }
  while (longitude - near > 180) longitude -= 360;
  while (longitude - near < -180) longitude += 360;
  return longitude;
}

}  // namespace vantorel::nav
