#include "nav/geodesy.hpp"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <cmath>
#include <functional>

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

namespace {

// The leg's line: its length, and the place a distance along it.
struct Line {
  double metres;
  std::function<GeoPoint(double)> at;
};

Line lineOf(GeoPoint from, GeoPoint to, LegPath path) {
  double metres = 0, azimuth = 0;
  if (path == LegPath::rhumbLine) {
    const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
    rhumb.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth);
    return {metres, [&rhumb, from, azimuth](double distance) {
              GeoPoint p{};
              rhumb.Direct(from.latitude, from.longitude, azimuth, distance, p.latitude,
                           p.longitude);
              return p;
            }};
  }
  const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
  double arrival = 0;
  geodesic.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth,
                   arrival);
  return {metres, [&geodesic, from, azimuth](double distance) {
            GeoPoint p{};
            geodesic.Direct(from.latitude, from.longitude, azimuth, distance, p.latitude,
                            p.longitude);
            return p;
          }};
}

}  // namespace

GeoPoint midpoint(GeoPoint from, GeoPoint to, LegPath path) {
  const Line line = lineOf(from, to, path);
  return line.at(line.metres / 2);
}

GeoPoint pointAlong(GeoPoint from, GeoPoint to, LegPath path, double metres) {
  return lineOf(from, to, path).at(metres);
}

std::vector<GeoPoint> pointsAlong(GeoPoint from, GeoPoint to, LegPath path, std::size_t parts) {
  const Line line = lineOf(from, to, path);
  std::vector<GeoPoint> points;
  for (std::size_t k = 0; k <= parts; ++k) {
    points.push_back(line.at(line.metres * static_cast<double>(k) / static_cast<double>(parts)));
  }
  return points;
}

}  // namespace vantorel::nav
