#include "weather/grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geodesy/geodesy.hpp"
#include "nav/units.hpp"

namespace vantorel::weather {

GridSteps stepsOf(const Grid& g) {
  const double dLongitude = [&] {
    double span = g.iNegative ? g.longitude1 - g.longitude2 : g.longitude2 - g.longitude1;
    span = std::fmod(span, 360.0);
    if (span < 0) span += 360;
    return g.ni > 1 ? span / static_cast<double>(g.ni - 1) : 0.0;
  }();
  const double dLatitude =
      g.nj > 1 ? std::fabs(g.latitude2 - g.latitude1) / static_cast<double>(g.nj - 1) : 0.0;
  return {dLongitude, dLatitude, std::fabs(dLongitude * static_cast<double>(g.ni) - 360) < 1e-6};
}

std::optional<GridCell> cellOf(const Grid& g, nav::GeoPoint p) {
  const auto [dLongitude, dLatitude, global] = stepsOf(g);
  if (dLongitude <= 0 || dLatitude <= 0) return std::nullopt;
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

namespace {

// How far apart two columns are, the shorter way round on a grid that goes
// round the earth.
std::size_t columnsApart(std::size_t a, std::size_t b, std::size_t ni, bool global) {
  const std::size_t d = a > b ? a - b : b - a;
  return global ? std::min(d, ni - d) : d;
}

// The most halvings of a piece of a line: far below a millimetre.
constexpr int kMostHalvings = 40;
// The first pieces a line is cut into, at most this long.
constexpr double kPieceMetres = 5 * nav::kMetresPerNauticalMile;
// A piece outside the grid at both ends is cut until it is this short.
constexpr double kOutsideMetres = 500;

// Adds the points of cell `c` and of the cells around it, in a grid of
// `ni` by `nj` points that goes round the earth when `global`.
void addNodesAround(const GridCell& c, std::size_t ni, std::size_t nj, bool global,
                    std::vector<GridNode>& nodes) {
  for (std::size_t dj = 0; dj < 4; ++dj) {
    if (c.j0 + dj < 1 || c.j0 + dj - 1 >= nj) continue;
    for (std::size_t di = 0; di < 4; ++di) {
      std::size_t i = c.i0 + di + ni - 1;  // from i0 - 1, kept above 0
      if (global) {
        i %= ni;
      } else if (i < ni || i - ni >= ni) {
        continue;
      } else {
        i -= ni;
      }
      nodes.push_back({i, c.j0 + dj - 1});
    }
  }
}

// Whether no cell can lie between the cells of a piece's two ends, `length`
// metres apart.  A piece whose ends are outside the grid is cut until it
// is too short to cross a corner of it.
bool noCellBetween(const std::optional<GridCell>& a, const std::optional<GridCell>& b,
                   double length, std::size_t ni, bool global) {
  if (!a || !b) return !a && !b && length < kOutsideMetres;
  return columnsApart(a->i0, b->i0, ni, global) <= 1 &&
         (a->j0 > b->j0 ? a->j0 - b->j0 : b->j0 - a->j0) <= 1;
}

}  // namespace

std::vector<GridNode> nodesAlong(const Grid& g, nav::GeoPoint from, nav::GeoPoint to,
                                 nav::LegPath path) {
  const GridSteps steps = stepsOf(g);
  const auto ni = static_cast<std::size_t>(g.ni), nj = static_cast<std::size_t>(g.nj);
  std::vector<GridNode> nodes;
  const auto addAround = [&](const GridCell& c) { addNodesAround(c, ni, nj, steps.global, nodes); };
  const auto near = [&](const std::optional<GridCell>& a, const std::optional<GridCell>& b,
                        double length) { return noCellBetween(a, b, length, ni, steps.global); };
  const geodesy::LegLine line(from, to, path);
  const double metres = line.metres();
  const auto at = [&](double distance) { return cellOf(g, line.at(distance)); };
  const auto pieces = static_cast<std::size_t>(std::max(1.0, std::ceil(metres / kPieceMetres)));
  struct Piece {
    double start, end;
    std::optional<GridCell> first, last;
    int halvings;
  };
  std::vector<Piece> open;
  std::optional<GridCell> previous = cellOf(g, from);
  if (previous) addAround(*previous);
  for (std::size_t k = 1; k <= pieces; ++k) {
    const double start = metres * static_cast<double>(k - 1) / static_cast<double>(pieces);
    const double end = metres * static_cast<double>(k) / static_cast<double>(pieces);
    const std::optional<GridCell> last = k == pieces ? cellOf(g, to) : at(end);
    if (last) addAround(*last);
    open.push_back({start, end, previous, last, 0});
    previous = last;
  }
  while (!open.empty()) {
    const Piece piece = open.back();
    open.pop_back();
    if (near(piece.first, piece.last, piece.end - piece.start) || piece.halvings == kMostHalvings) {
      continue;
    }
    const double middle = (piece.start + piece.end) / 2;
    const std::optional<GridCell> cell = at(middle);
    if (cell) addAround(*cell);
    open.push_back({piece.start, middle, piece.first, cell, piece.halvings + 1});
    open.push_back({middle, piece.end, cell, piece.last, piece.halvings + 1});
  }
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

}  // namespace vantorel::weather
