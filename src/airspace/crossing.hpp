// Where a row's path is inside an airspace's shape: the stretches between
// where it enters and where it leaves, found piece by piece along the path
// in the plane tangent to the ellipsoid at each piece (a mile or less).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "nav/geo_point.hpp"
#include "spatial/box_index.hpp"

namespace vantorel::airspace {

// A stretch of a row, metres from its start.
struct Stretch {
  double enter, leave;
};

// Whether `p` is inside `polygon` (closed implicitly, longitudes
// continuous; across 180° too).
bool inside(const std::vector<nav::GeoPoint>& polygon, nav::GeoPoint p);

// The box of latitudes and longitudes a shape or a path lies in, its
// longitudes continuous from its first point's (east may pass 180).
spatial::Box boundsOf(const std::vector<nav::GeoPoint>& points);

// The stretches of the row through `places` (its start, equal pieces of
// its path, its end; `metres` long) inside `polygon`, in order: every
// piece against every edge.
std::vector<Stretch> stretchesInside(const std::vector<nav::GeoPoint>& polygon,
                                     const std::vector<nav::GeoPoint>& places, double metres);

// A shape's stretches of a row, by the shape's number.
struct ShapeStretches {
  std::size_t shape;
  std::vector<Stretch> stretches;
};

// Many shapes searched for the stretches of rows inside them, as
// stretchesInside finds them, to the bit: each piece of a row against the
// shapes whose boxes its box meets (an index of the shapes' boxes, built
// once), and against those edges of a shape whose boxes its box meets (an
// index of a shape's edges, built when a row first comes near it).
class ShapeSearch {
 public:
  // The shapes, numbered in order, each to outlive the search; with their
  // boxes, where known, as boundsOf finds them.
  explicit ShapeSearch(std::vector<const std::vector<nav::GeoPoint>*> polygons);
  ShapeSearch(std::vector<const std::vector<nav::GeoPoint>*> polygons,
              const std::vector<spatial::Box>& bounds);

  // The stretches of the row through `places` (`metres` long) inside each
  // shape it is inside somewhere, in the shapes' order.
  std::vector<ShapeStretches> stretchesInside(const std::vector<nav::GeoPoint>& places,
                                              double metres);

 private:
  std::vector<const std::vector<nav::GeoPoint>*> polygons_;
  std::vector<std::size_t> searched_;  // the shapes with an inside, by place in shapes_
  std::vector<spatial::Box> bounds_;   // their boxes, likewise
  spatial::BoxIndex shapes_;
  std::vector<std::optional<spatial::BoxIndex>> edges_;  // by shape, once built
  // For each shape, the crossings of the row being searched.
  std::vector<std::vector<double>> crossings_;
  std::vector<std::size_t> met_, found_, foundEdges_;
};

}  // namespace vantorel::airspace
