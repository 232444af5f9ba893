#include "nav/geodesy.hpp"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <cmath>
#include <variant>

namespace vantorel::nav {
namespace {

// An azimuth in [-180, 180] as a course in [0, 360): exact except where
// adding 360 to a tiny negative azimuth rounds to 360, which is course 0.
double course(double azimuth) {
  // Leaves a value in [-180, 180]: -90 goes on to become 270, while -180 and 180 both end as 180.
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
    // Inverse also reports the azimuth at the far end, which is not used here.
    double arrival = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude,
                                             to.longitude, metres, azimuth, arrival);
  }
  return {course(azimuth), metres};
}

namespace {

// The leg's line, solved once: its length, and the place a distance
// along it, by GeographicLib's own line classes.
class Line {
 public:
  Line(GeoPoint from, GeoPoint to, LegPath path) : line_(solve(from, to, path, metres_)) {}
  double metres() const { return metres_; }
  GeoPoint at(double distance) const {
    GeoPoint p{};
    std::visit([&](const auto& line) { line.Position(distance, p.latitude, p.longitude); }, line_);
    return p;
  }

 private:
  using Either = std::variant<GeographicLib::RhumbLine, GeographicLib::GeodesicLine>;
  // The line from `from` through `to`, and its length between them.
  static Either solve(GeoPoint from, GeoPoint to, LegPath path, double& metres) {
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

  double metres_ = 0;  // set by solve, so declared before line_
  Either line_;
};

}  // namespace

GeoPoint midpoint(GeoPoint from, GeoPoint to, LegPath path) {
  const Line line(from, to, path);
  return line.at(line.metres() / 2);
}

GeoPoint pointAlong(GeoPoint from, GeoPoint to, LegPath path, double metres) {
  return Line(from, to, path).at(metres);
}

std::vector<GeoPoint> pointsAlong(GeoPoint from, GeoPoint to, LegPath path, std::size_t parts) {
  const Line line(from, to, path);
  std::vector<GeoPoint> points;
  for (std::size_t k = 0; k <= parts; ++k) {
    points.push_back(line.at(line.metres() * static_cast<double>(k) / static_cast<double>(parts)));
  }
  return points;
}

}  // namespace vantorel::nav
