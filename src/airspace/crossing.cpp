#include "airspace/crossing.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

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
    // An edge owns one of its two end longitudes, so a ray through a vertex is not counted for
    // both edges it passes between. An edge along a meridian is skipped here, before the division
    // by its zero width.
    if ((a.longitude <= px) == (b.longitude <= px)) continue;
    const double t = (px - a.longitude) / (b.longitude - a.longitude);
    if (a.latitude + t * (b.latitude - a.latitude) > p.latitude) in = !in;
  }
  return in;
}

spatial::Box boundsOf(const std::vector<nav::GeoPoint>& points) {
  if (points.empty()) return {0, 0, 0, 0};
  spatial::Box box{points.front().latitude, points.front().latitude, points.front().longitude,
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

namespace {

// One piece of a row, from `a` to `b`, `from` metres along it and `length`
// long, in the plane tangent to the ellipsoid at `a`.
class Piece {
 public:
  Piece(nav::GeoPoint a, nav::GeoPoint b, double from, double length)
      : a_(a), scale_(geodesy::degreeMetres(a.latitude)), from_(from), length_(length) {
    std::tie(bx_, by_) = plane({b.latitude, nav::nearestTurn(b.longitude, a.longitude)});
  }

  // Adds where the piece crosses the edge from `p` to `q` to `crossings`,
  // metres along the row.
  void cross(nav::GeoPoint p, nav::GeoPoint q, std::vector<double>& crossings) const {
    // The edge as it runs: q a turn from p as the shape has it, however
    // far round the earth from the piece (an edge there never reaches it).
    const double pl = nav::nearestTurn(p.longitude, a_.longitude);
    const auto [px, py] = plane({p.latitude, pl});
    const auto [qx, qy] = plane({q.latitude, nav::nearestTurn(q.longitude, pl)});
    // a + t (b - a) = p + s (q - p), t in [0, 1), s in [0, 1).
    const double dx = qx - px, dy = qy - py;
    const double denominator = bx_ * dy - by_ * dx;
    if (denominator == 0) return;
    const double t = (px * dy - py * dx) / denominator;
    const double s = (px * by_ - py * bx_) / denominator;
    if (t >= 0 && t < 1 && s >= 0 && s < 1) crossings.push_back(from_ + t * length_);
  }

 private:
  // A place a turn or less from a: where it is in the plane.
  std::pair<double, double> plane(nav::GeoPoint p) const {
    return {(p.longitude - a_.longitude) * scale_.longitude,
            (p.latitude - a_.latitude) * scale_.latitude};
  }

  nav::GeoPoint a_;
  geodesy::DegreeMetres scale_;
  double from_, length_;
  double bx_ = 0, by_ = 0;
};

// The stretches inside a shape from its crossings, sorted, and whether the
// row starts inside it.
std::vector<Stretch> stretchesFrom(const std::vector<double>& crossings, bool in, double metres) {
  std::vector<Stretch> stretches;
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

// The box a piece from `a` to `b` is searched in: theirs, widened by a
// hair for rounding.  The plane a piece is worked in is an affine image
// of the latitudes and longitudes (each scaled at a), so a crossing found
// there lies in the piece's box and the edge's.  Near a pole, all the
// longitudes.
spatial::Box searchBox(nav::GeoPoint a, nav::GeoPoint b) {
  constexpr double kMargin = 1e-6;
  spatial::Box box = boundsOf({a, b});
  box.south -= kMargin, box.north += kMargin;
  if (std::fabs(box.south) > 85 || std::fabs(box.north) > 85) {
    box.west = -180, box.east = 180;
  } else {
    box.west -= kMargin, box.east += kMargin;
  }
  return box;
}

// A shape of more edges than this has its edges' boxes indexed; the
// others' edges are each tried (a drawn circle has 180).
constexpr std::size_t kIndexedEdges = 256;

}  // namespace

std::vector<Stretch> stretchesInside(const std::vector<nav::GeoPoint>& polygon,
                                     const std::vector<nav::GeoPoint>& places, double metres) {
  if (polygon.size() < 3 || places.size() < 2) return {};
  const double pieces = static_cast<double>(places.size() - 1);
  std::vector<double> crossings;
  for (std::size_t k = 0; k + 1 < places.size(); ++k) {
    const Piece piece(places[k], places[k + 1], metres * static_cast<double>(k) / pieces,
                      metres / pieces);
    for (std::size_t e = 0; e < polygon.size(); ++e) {
      piece.cross(polygon[e], polygon[(e + 1) % polygon.size()], crossings);
    }
  }
  std::sort(crossings.begin(), crossings.end());
  return stretchesFrom(crossings, inside(polygon, places.front()), metres);
}

namespace {
std::vector<spatial::Box> boxesOf(const std::vector<const std::vector<nav::GeoPoint>*>& polygons) {
  std::vector<spatial::Box> bounds;
  bounds.reserve(polygons.size());
  for (const auto* polygon : polygons) bounds.push_back(boundsOf(*polygon));
  return bounds;
}
}  // namespace

ShapeSearch::ShapeSearch(std::vector<const std::vector<nav::GeoPoint>*> polygons)
    : ShapeSearch(polygons, boxesOf(polygons)) {}

ShapeSearch::ShapeSearch(std::vector<const std::vector<nav::GeoPoint>*> polygons,
                         const std::vector<spatial::Box>& bounds)
    : polygons_(std::move(polygons)), edges_(polygons_.size()), crossings_(polygons_.size()) {
  for (std::size_t s = 0; s < polygons_.size(); ++s) {
    if (polygons_[s]->size() < 3) continue;
    searched_.push_back(s);
    bounds_.push_back(bounds[s]);
  }
  shapes_ = spatial::BoxIndex(bounds_);
}

std::vector<ShapeStretches> ShapeSearch::stretchesInside(const std::vector<nav::GeoPoint>& places,
                                                         double metres) {
  std::vector<ShapeStretches> made;
  if (places.size() < 2) return made;
  const double pieces = static_cast<double>(places.size() - 1);
  met_.clear();
  for (std::size_t k = 0; k + 1 < places.size(); ++k) {
    const Piece piece(places[k], places[k + 1], metres * static_cast<double>(k) / pieces,
                      metres / pieces);
    const spatial::Box box = searchBox(places[k], places[k + 1]);
    shapes_.meeting(box, found_);
    for (const std::size_t place : found_) {
      const std::size_t s = searched_[place];
      const std::vector<nav::GeoPoint>& polygon = *polygons_[s];
      std::vector<double>& crossings = crossings_[s];
      if (std::find(met_.begin(), met_.end(), s) == met_.end()) met_.push_back(s);
      const auto edge = [&](std::size_t e) {
        piece.cross(polygon[e], polygon[(e + 1) % polygon.size()], crossings);
      };
      if (polygon.size() <= kIndexedEdges) {
        // Each edge, those wholly outside the box passed over: north or
        // south of it, or, where the box is not the whole turn, east or
        // west of it (each edge as it runs, the turn nearest the box).
        const bool byLongitude = box.east - box.west < 180;
        const double middle = (box.west + box.east) / 2;
        for (std::size_t e = 0; e < polygon.size(); ++e) {
          const nav::GeoPoint p = polygon[e], q = polygon[(e + 1) % polygon.size()];
          if (std::max(p.latitude, q.latitude) < box.south ||
              std::min(p.latitude, q.latitude) > box.north) {
            continue;
          }
          if (byLongitude) {
            const double west = nav::nearestTurn(p.longitude, middle);
            const double east = nav::nearestTurn(q.longitude, west);
            if (std::max(west, east) < box.west || std::min(west, east) > box.east) continue;
          }
          edge(e);
        }
        continue;
      }
      if (!edges_[s]) {
        std::vector<spatial::Box> boxes;
        boxes.reserve(polygon.size());
        for (std::size_t e = 0; e < polygon.size(); ++e) {
          boxes.push_back(boundsOf({polygon[e], polygon[(e + 1) % polygon.size()]}));
        }
        edges_[s].emplace(boxes);
      }
      edges_[s]->meeting(box, foundEdges_);
      for (const std::size_t e : foundEdges_) edge(e);
    }
  }
  std::sort(met_.begin(), met_.end());
  for (const std::size_t s : met_) {
    std::vector<double>& crossings = crossings_[s];
    std::sort(crossings.begin(), crossings.end());
    auto stretches = stretchesFrom(crossings, inside(*polygons_[s], places.front()), metres);
    crossings.clear();
    if (!stretches.empty()) made.push_back({s, std::move(stretches)});
  }
  return made;
}

}  // namespace vantorel::airspace
