#include "airspace/crossing.hpp"

#include <algorithm>
#include <cmath>

#include "geodesy/geodesy.hpp"

namespace vantorel::airspace {

bool inside(const std::vector<nav::GeoPoint>& polygon, nav::GeoPoint p) {
  if (polygon.size() < 3) return false;
  // The point's longitude as the nearest turn to the polygon's first
  // vertex's, and each edge as it runs: a ray northward crosses how many.
  const double x = nav::nearestTurn(p.longitude, polygon.front().longitude);
  bool in = false;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const nav::GeoPoint a = polygon[k];
    nav::GeoPoint b = polygon[(k + 1) % polygon.size()];
    b.longitude = nav::nearestTurn(b.longitude, a.longitude);
    // The edge's longitudes and the point's, all within one turn of a's.
    const double px = nav::nearestTurn(x, a.longitude);
    if ((a.longitude <= px) == (b.longitude <= px)) continue;
    const double t = (px - a.longitude) / (b.longitude - a.longitude);
    if (a.latitude + t * (b.latitude - a.latitude) > p.latitude) in = !in;
  }
  return in;
}

Bounds boundsOf(const std::vector<nav::GeoPoint>& points) {
  if (points.empty()) return {0, 0, 0, 0};
  Bounds box{points.front().latitude, points.front().latitude, points.front().longitude,
             points.front().longitude};
  double longitude = points.front().longitude;
  for (const nav::GeoPoint& p : points) {
    longitude = nav::nearestTurn(p.longitude, longitude);
    box.south = std::min(box.south, p.latitude);
    box.north = std::max(box.north, p.latitude);
    box.west = std::min(box.west, longitude);
    box.east = std::max(box.east, longitude);
  }
  return box;
}

bool mayMeet(const Bounds& shape, const Bounds& path) {
  // Widened by a tenth of a degree, more than the plane a piece is worked
  // in strays from its latitudes and longitudes.
  constexpr double kMargin = 0.1;
  if (path.south > shape.north + kMargin || path.north < shape.south - kMargin) return false;
  // Near a pole the longitudes say little.
  if (std::fabs(path.north) > 85 || std::fabs(path.south) > 85) return true;
  for (const double turn : {-720.0, -360.0, 0.0, 360.0, 720.0}) {
    if (path.west + turn <= shape.east + kMargin && path.east + turn >= shape.west - kMargin) {
      return true;
    }
  }
  return false;
}

std::vector<Stretch> stretchesInside(const std::vector<nav::GeoPoint>& polygon,
                                     const std::vector<nav::GeoPoint>& places, double metres) {
  std::vector<Stretch> stretches;
  if (polygon.size() < 3 || places.size() < 2) return stretches;
  const double pieces = static_cast<double>(places.size() - 1);
  std::vector<double> crossings;
  for (std::size_t k = 0; k + 1 < places.size(); ++k) {
    const nav::GeoPoint a = places[k];
    const geodesy::DegreeMetres scale = geodesy::degreeMetres(a.latitude);
    const auto plane = [&](nav::GeoPoint p) {
      return std::pair{(nav::nearestTurn(p.longitude, a.longitude) - a.longitude) * scale.longitude,
                       (p.latitude - a.latitude) * scale.latitude};
    };
    const auto [bx, by] = plane(places[k + 1]);
    const double from = metres * static_cast<double>(k) / pieces;
    const double length = metres / pieces;
    for (std::size_t e = 0; e < polygon.size(); ++e) {
      const auto [px, py] = plane(polygon[e]);
      const auto [qx, qy] = plane(polygon[(e + 1) % polygon.size()]);
      // a + t (b - a) = p + s (q - p), t in [0, 1), s in [0, 1).
      const double dx = qx - px, dy = qy - py;
      const double denominator = bx * dy - by * dx;
      if (denominator == 0) continue;
      const double t = (px * dy - py * dx) / denominator;
      const double s = (px * by - py * bx) / denominator;
      if (t >= 0 && t < 1 && s >= 0 && s < 1) crossings.push_back(from + t * length);
    }
  }
  std::sort(crossings.begin(), crossings.end());
  bool in = inside(polygon, places.front());
  double enter = 0;
  for (const double at : crossings) {
    if (in)
      stretches.push_back({enter, at});
    else
      enter = at;
    in = !in;
  }
  if (in) stretches.push_back({enter, metres});
  return stretches;
}

}  // namespace vantorel::airspace
