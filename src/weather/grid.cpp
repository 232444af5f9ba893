#include "weather/grid.hpp"

#include <algorithm>
#include <cmath>

namespace vantorel::weather {

std::optional<GridCell> cellOf(const Grid& g, nav::GeoPoint p) {
  const double dLongitude = [&] {
    double span = g.iNegative ? g.longitude1 - g.longitude2 : g.longitude2 - g.longitude1;
    span = std::fmod(span, 360.0);
    if (span < 0) span += 360;
    return g.ni > 1 ? span / static_cast<double>(g.ni - 1) : 0.0;
  }();
  const double dLatitude =
      g.nj > 1 ? std::fabs(g.latitude2 - g.latitude1) / static_cast<double>(g.nj - 1) : 0.0;
  if (dLongitude <= 0 || dLatitude <= 0) return std::nullopt;
  const bool global = std::fabs(dLongitude * static_cast<double>(g.ni) - 360) < 1e-6;
  double x =
      std::fmod(g.iNegative ? g.longitude1 - p.longitude : p.longitude - g.longitude1, 360.0);
  if (x < 0) x += 360;
  x /= dLongitude;
  const double last = static_cast<double>(g.ni - 1);
  if (!global && x > last + 1e-9) return std::nullopt;
  const double y = (g.jPositive ? p.latitude - g.latitude1 : g.latitude1 - p.latitude) / dLatitude;
  if (y < -1e-9 || y > static_cast<double>(g.nj - 1) + 1e-9) return std::nullopt;
  GridCell c{};
  const double fx0 = std::floor(x), fy0 = std::floor(std::max(0.0, y));
  c.i0 = static_cast<std::size_t>(fx0) % static_cast<std::size_t>(g.ni);
  c.i1 = global ? (c.i0 + 1) % static_cast<std::size_t>(g.ni)
                : std::min(c.i0 + 1, static_cast<std::size_t>(g.ni - 1));
  c.j0 = std::min(static_cast<std::size_t>(fy0), static_cast<std::size_t>(g.nj - 1));
  c.j1 = std::min(c.j0 + 1, static_cast<std::size_t>(g.nj - 1));
  c.fx = std::min(1.0, x - fx0);
  c.fy = std::min(1.0, std::max(0.0, y) - fy0);
  if (c.i1 == c.i0) c.fx = 0;
  if (c.j1 == c.j0) c.fy = 0;
  return c;
}

}  // namespace vantorel::weather
