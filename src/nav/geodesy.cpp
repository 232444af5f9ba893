#include "nav/geodesy.hpp"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <cmath>

namespace vantorel::nav {
namespace {

// An azimuth in [-180, 180] as a course in [0, 360): exact except where
// adding 360 to a tiny negative azimuth rounds to 360, which is course 0.
double course(double azimuth) {
  double c = std::remainder(azimuth, 360.0);
  if (c < 0) c += 360.0;
  if (c >= 360.0) c = 0.0;
  return c + 0.0;  // no -0
}

}  // namespace

LegMeasure measureLeg(GeoPoint from, GeoPoint to, LegPath path) {
  double metres = 0, azimuth = 0;
  if (path == LegPath::rhumbLine) {
    GeographicLib::Rhumb::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude,
                                          metres, azimuth);
  } else {
    double arrival = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude,
                                             to.longitude, metres, azimuth, arrival);
  }
  return {course(azimuth), metres};
}

GeoPoint midpoint(GeoPoint from, GeoPoint to, LegPath path) {
  double metres = 0, azimuth = 0;
  GeoPoint half{};
  if (path == LegPath::rhumbLine) {
    const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
    rhumb.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth);
    rhumb.Direct(from.latitude, from.longitude, azimuth, metres / 2, half.latitude, half.longitude);
  } else {
    const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
    double arrival = 0;
    geodesic.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth,
                     arrival);
    geodesic.Direct(from.latitude, from.longitude, azimuth, metres / 2, half.latitude,
                    half.longitude);
  }
  return half;
}

}  // namespace vantorel::nav
