/*
 * Picks the side of a wind correction and wraps angles into the compass range, both through the
 * full-turn remainder.
 */
#include "bearing.hpp"

#include <cmath>

namespace vantorel::nav {

int correctionSign(float course, float windBearing) noexcept {
  return correctionSignOf(bearingDifference(course, windBearing));
}

int correctionSignOf(Working difference) noexcept {
  Working d = reduceFullTurn(difference);
  // Course 10 and wind 350 differ by -340; the flip gives 340, hence +1. Only the sign is used.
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
