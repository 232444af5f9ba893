#include "bearing.hpp"

#include <cmath>

namespace vantorel::nav {

int correctionSign(float course, float windBearing) noexcept {
  const Working e = reduceFullTurn(course) - reduceFullTurn(windBearing);
  Working d = reduceFullTurn(e);
  if (fabs(d) > 180) d = -d;
  return d > 0 ? +1 : -1;
}

Working normaliseBearing(Working angle) noexcept {
  if (angle > 360) {
    const Working r = reduceFullTurn(angle);
    return r == 0 ? Working{360} : r;
  }
  if (angle < 0) {
    const Working r = reduceFullTurn(angle);
    return r == 0 ? Working{0} : r + 360;
  }
  if (angle == 0) return Working{0};
  return angle;
}

}  // namespace vantorel::nav
