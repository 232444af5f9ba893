/*
 * Great-circle distances in nautical miles and the words messages use for point kinds.
 */
#include "navdata/places.hpp"

#include "geodesy/geodesy.hpp"
#include "nav/units.hpp"

namespace vantorel::navdata {

double nmBetween(nav::GeoPoint a, nav::GeoPoint b) {
  // The leg is measured in metres, so 1852 m gives 1.
  return geodesy::measureLeg(a, b, nav::LegPath::greatCircle).metres / nav::kMetresPerNauticalMile;
}

std::string_view kindName(PointKind kind) {
  switch (kind) {
    case PointKind::airport:
      return "airport";
    case PointKind::fix:
      return "fix";
    case PointKind::ndb:
      return "NDB";
    case PointKind::vor:
      return "VOR";
    case PointKind::dme:
      return "DME";
  }
  // Reached when no case matches; without a default label, compilers can warn of an unhandled
  // kind.
  return "point";
}

}  // namespace vantorel::navdata
