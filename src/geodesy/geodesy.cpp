/*
 * Measures legs on the WGS84 ellipsoid with GeographicLib, as rhumb lines or as geodesics, and
 * finds places on them. An inverse solution gives the length and the starting azimuth; LegLine
 * keeps the line built from these, so that a further place costs no new solution. midpoint,
 * pointAlong and pointsAlong work through LegLine and so follow the same line, while destination
 * solves the direct problem and degreeMetres uses closed formulas.
 */
#include "geodesy/geodesy.hpp"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

namespace vantorel::geodesy {
namespace {

// An azimuth in [-180, 180] as a course in [0, 360): exact except where
// adding 360 to a tiny negative azimuth rounds to 360, which is course 0.
double course(double azimuth) {
  // remainder brings a finite azimuth into [-180, 180], so adding 360 once is enough: -90 becomes
  // 270.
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

// The line itself, one of GeographicLib's two line classes.
struct LegLine::Solved {
  std::variant<GeographicLib::RhumbLine, GeographicLib::GeodesicLine> line;
};

namespace {

// The line from `from` through `to`, and its length between them.
std::variant<GeographicLib::RhumbLine, GeographicLib::GeodesicLine> solve(GeoPoint from,
                                                                          GeoPoint to, LegPath path,
                                                                          double& metres) {
  // The line starts at `from`, so distance 0 on it is `from` and distance `metres` is `to`, within
  // the solution's error.
  double azimuth = 0;
  if (path == LegPath::rhumbLine) {
    const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
    rhumb.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth);
    return rhumb.Line(from.latitude, from.longitude, azimuth);
  }
  const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
  double arrival = 0;
  geodesic.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth,
                   arrival);
  return geodesic.Line(from.latitude, from.longitude, azimuth);
}

}  // namespace

// solve writes metres_ through its reference parameter while solved_ is being initialised. Were
// metres_ declared later, its own initialiser would then set it back to 0.
LegLine::LegLine(GeoPoint from, GeoPoint to, LegPath path)
    : solved_(std::make_unique<const Solved>(Solved{solve(from, to, path, metres_)})) {}
// Defined here, where Solved is complete, as unique_ptr needs it to be to delete one. A LegLine
// moved from holds no line, so at must not be called on it.
LegLine::~LegLine() = default;
LegLine::LegLine(LegLine&&) noexcept = default;
LegLine& LegLine::operator=(LegLine&&) noexcept = default;

GeoPoint LegLine::at(double metres) const {
  GeoPoint p{};
  std::visit([&](const auto& line) { line.Position(metres, p.latitude, p.longitude); },
             solved_->line);
  return p;
}

GeoPoint midpoint(GeoPoint from, GeoPoint to, LegPath path) {
  const LegLine line(from, to, path);
  return line.at(line.metres() / 2);
}

GeoPoint pointAlong(GeoPoint from, GeoPoint to, LegPath path, double metres) {
  return LegLine(from, to, path).at(metres);
}

std::vector<GeoPoint> pointsAlong(GeoPoint from, GeoPoint to, LegPath path, std::size_t parts) {
  const LegLine line(from, to, path);
  std::vector<GeoPoint> points;
  for (std::size_t k = 0; k <= parts; ++k) {
    points.push_back(line.at(line.metres() * static_cast<double>(k) / static_cast<double>(parts)));
  }
  return points;
}

GeoPoint destination(GeoPoint from, double azimuth, double metres) {
  double latitude = 0, longitude = 0;
  GeographicLib::Geodesic::WGS84().Direct(from.latitude, from.longitude, azimuth, metres, latitude,
                                          longitude);
  return {latitude, longitude};
}

DegreeMetres degreeMetres(double latitude) {
  constexpr double kSemiMajor = 6378137.0, kFlattening = 1 / 298.257223563;
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
  const double e2 = kFlattening * (2 - kFlattening);
  const double s = std::sin(latitude * kRadiansPerDegree);
  const double w = std::sqrt(1 - e2 * s * s);
  // At the equator w is 1, which makes a degree of latitude about 110,574 m and one of longitude
  // about 111,319 m.
  const double meridian = kSemiMajor * (1 - e2) / (w * w * w);
  const double normal = kSemiMajor / w;
  // At a pole the cosine comes out near 6e-17, not 0; the floor of 1 m keeps the result fit to
  // divide by.
  return {meridian * kRadiansPerDegree,
          std::max(normal * std::cos(latitude * kRadiansPerDegree) * kRadiansPerDegree, 1.0)};
}

}  // namespace vantorel::geodesy
