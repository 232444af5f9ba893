#include "terrain/corridor.hpp"

#include <algorithm>
#include <cmath>

#include "geodesy/geodesy.hpp"

namespace vantorel::terrain {
namespace {

using geodesy::degreeMetres;
using geodesy::DegreeMetres;

struct Interval {
  double low, high;
  bool empty() const { return !(low <= high); }
};

// The x where low <= slope * x + offset <= high, for slope != 0.
Interval between(double slope, double offset, double low, double high) {
  const double x1 = (low - offset) / slope, x2 = (high - offset) / slope;
  return {std::min(x1, x2), std::max(x1, x2)};
}

}  // namespace

Box corridorBox(nav::GeoPoint a, nav::GeoPoint b, double halfWidthMetres) {
  const double bLongitude = nav::nearestTurn(b.longitude, a.longitude);
  const double south = std::min(a.latitude, b.latitude), north = std::max(a.latitude, b.latitude);
  // The widest degree of longitude is nearest the equator.
  const double widest = std::clamp(0.0, south, north);
  const DegreeMetres least = degreeMetres(std::max(std::fabs(south), std::fabs(north)));
  const double dLatitude =
      halfWidthMetres / std::min(degreeMetres(widest).latitude, least.latitude);
  const double dLongitude = halfWidthMetres / least.longitude;
  const double spread = std::min(dLongitude, 180.0);
  return {std::min(a.longitude, bLongitude) - spread, std::max(south - dLatitude, -90.0),
          std::max(a.longitude, bLongitude) + spread, std::min(north + dLatitude, 90.0)};
}

namespace {

// Where the band beside a segment from the origin along the unit vector
// (ux, uy), `length` long, crosses the line at `y`: the x for which
// |cross(P, u)| <= w and 0 <= dot(P, u) <= length; empty where it does not.
Interval bandAt(double y, double ux, double uy, double length, double w) {
  Interval band{-HUGE_VAL, HUGE_VAL};
  // cross = x * uy - y * ux
  if (uy != 0) {
    const Interval i = between(uy, -y * ux, -w, w);
    band = {std::max(band.low, i.low), std::min(band.high, i.high)};
  } else if (std::fabs(y * ux) > w) {
    band = {1, 0};
  }
  // dot = x * ux + y * uy
  if (ux != 0) {
    const Interval i = between(ux, y * uy, 0, length);
    band = {std::max(band.low, i.low), std::min(band.high, i.high)};
  } else if (y * uy < 0 || y * uy > length) {
    band = {1, 0};
  }
  return band;
}

}  // namespace

std::vector<PixelSpan> corridorSpans(const RasterGrid& grid, nav::GeoPoint a, nav::GeoPoint b,
                                     double halfWidthMetres, Caps caps) {
  std::vector<PixelSpan> spans;
  if (grid.columns <= 0 || grid.rows <= 0) return spans;
  const double latitude0 = (a.latitude + b.latitude) / 2;
  const double longitude0 = a.longitude;
  const DegreeMetres scale = degreeMetres(latitude0);
  const double w = halfWidthMetres;
  // The segment in the tangent plane: x east, y north, metres from `a`.
  const double bx = (nav::nearestTurn(b.longitude, longitude0) - longitude0) * scale.longitude;
  const double by = (b.latitude - a.latitude) * scale.latitude;
  const double length = std::hypot(bx, by);
  const double ux = length > 0 ? bx / length : 0, uy = length > 0 ? by / length : 0;

  // The grid's longitudes as the nearest turn to the segment's: its west
  // edge moved by whole turns to the segment's side.
  const double gridWest =
      nav::nearestTurn(grid.west + grid.columns * grid.pixelLongitude / 2, longitude0) -
      grid.columns * grid.pixelLongitude / 2;
  const double yLow = std::min(0.0, by) - w, yHigh = std::max(0.0, by) + w;
  // Rows whose centres lie between yLow and yHigh.
  const auto rowOf = [&](double y) {
    const double row = (grid.north - (a.latitude + y / scale.latitude)) / grid.pixelLatitude - 0.5;
    return std::clamp(row, -1.0, static_cast<double>(grid.rows));
  };
  const int firstRow = std::max(0, static_cast<int>(std::ceil(rowOf(yHigh))));
  const int lastRow = std::min(grid.rows - 1, static_cast<int>(std::floor(rowOf(yLow))));
  for (int row = firstRow; row <= lastRow; ++row) {
    const double latitude = grid.north - (row + 0.5) * grid.pixelLatitude;
    const double y = (latitude - a.latitude) * scale.latitude;
    Interval x{1, 0};  // empty
    const auto join = [&](Interval more) {
      if (more.empty()) return;
      x = x.empty() ? more : Interval{std::min(x.low, more.low), std::max(x.high, more.high)};
    };
    // The discs around the ends it rounds (a piece of no length is one).
    const struct {
      double x, y;
      bool rounded;
    } ends[] = {{0, 0, caps.start || length == 0}, {bx, by, caps.end || length == 0}};
    for (const auto& end : ends) {
      const double dy = y - end.y;
      if (end.rounded && std::fabs(dy) <= w) {
        const double s = std::sqrt(w * w - dy * dy);
        join({end.x - s, end.x + s});
      }
    }
    if (length > 0) join(bandAt(y, ux, uy, length, w));
    if (x.empty()) continue;
    const double west = longitude0 + x.low / scale.longitude;
    const double east = longitude0 + x.high / scale.longitude;
    const double firstColumn = std::ceil((west - gridWest) / grid.pixelLongitude - 0.5);
    const double lastColumn = std::floor((east - gridWest) / grid.pixelLongitude - 0.5);
    if (lastColumn < 0 || firstColumn > grid.columns - 1 || firstColumn > lastColumn) continue;
    spans.push_back({row, static_cast<int>(std::max(firstColumn, 0.0)),
                     static_cast<int>(std::min(lastColumn, grid.columns - 1.0))});
  }
  return spans;
}

}  // namespace vantorel::terrain
