#include "navdata/places.hpp"

namespace vantorel::navdata {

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
  return "point";
}

}  // namespace vantorel::navdata
