// Course and length of a leg between two places on the WGS84 ellipsoid,
// by GeographicLib.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "nav/geo_point.hpp"

namespace vantorel::geodesy {

using nav::GeoPoint;
using nav::LegPath;

struct LegMeasure {
  double course;  // degrees true in [0, 360): the rhumb line's, or the geodesic's at its start
  double metres;  // the path's length
};

// The leg from `from` to `to` along `path`, as GeographicLib solves it
// (errors of a few nanometres).  Where the length is 0, the course is
// meaningless.
LegMeasure measureLeg(GeoPoint from, GeoPoint to, LegPath path);

// The leg from `from` to `to` along `path`, solved once: its length (as
// measureLeg's) and the place any distance along it (0 to the length,
// metres), each as pointAlong gives it, without solving the leg again.
class LegLine {
 public:
  LegLine(GeoPoint from, GeoPoint to, LegPath path);
  ~LegLine();
  LegLine(LegLine&&) noexcept;
  LegLine& operator=(LegLine&&) noexcept;
  double metres() const { return metres_; }
  GeoPoint at(double metres) const;

 private:
  struct Solved;
  double metres_ = 0;  // set while solving, so declared before solved_
  std::unique_ptr<const Solved> solved_;
};

// The place half way along the leg from `from` to `to` on `path`: the
// same line as measureLeg's, followed for half its length.
GeoPoint midpoint(GeoPoint from, GeoPoint to, LegPath path);

// The place `metres` along the leg from `from` to `to` on `path` (0 to
// the leg's length): the same line as measureLeg's.
GeoPoint pointAlong(GeoPoint from, GeoPoint to, LegPath path, double metres);

// Metres per degree of latitude and of longitude at `latitude` on WGS84
// (the meridian's and the parallel's radii of curvature); a degree of
// longitude is a metre at least, at the poles too.
struct DegreeMetres {
  double latitude, longitude;
};
DegreeMetres degreeMetres(double latitude);

// The place `metres` from `from` on the geodesic that leaves it at
// `azimuth` (degrees true), as GeographicLib solves it; longitude in
// [-180, 180].
GeoPoint destination(GeoPoint from, double azimuth, double metres);

// The ends of `parts` equal parts of the leg from `from` to `to` on `path`,
// `from` and `to` included: parts + 1 points.
std::vector<GeoPoint> pointsAlong(GeoPoint from, GeoPoint to, LegPath path, std::size_t parts);

}  // namespace vantorel::geodesy
