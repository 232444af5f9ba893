/*
 * Works out a leg's wind components and heading angles in degrees, calculating in Working and
 * narrowing the results with toFloat.
 */
#include "leg_figures.hpp"

#include <cmath>

#include "bearing.hpp"
#include "precision.hpp"

namespace vantorel::nav {

float windTowardFrom(float windFrom) noexcept {
  const Working F = windFrom;
  // 270 becomes 90, and 90 becomes 270.
  return toFloat(F >= 180 ? F - 180 : F + 180);
}

WindComponents windComponents(float course, float windToward, float windSpeed) noexcept {
  const float angle = toRadians(Working{windToward} - Working{course});
  const Working S = windSpeed;
  const Working along = std::cos(static_cast<double>(angle));
  const Working across = std::sin(static_cast<double>(angle));
  // The signs make a headwind positive: on course 0, a wind of 20 toward 180 gives 20 along.
  return {toFloat(-S * along), toFloat(-S * across)};
}

float correctionAngle(float heading, float course) noexcept {
  Working d = reduceFullTurn(Working{heading} - Working{course});
  // Brings the angle into (-180, 180]: heading 350 on course 10 gives -20.
  if (d > 180) d = d - 360;
  if (d <= -180) d = d + 360;
  return toFloat(d);
}

float magneticHeading(float trueHeading, float variation) noexcept {
  Working m = reduceFullTurn(Working{trueHeading} - Working{variation});
  if (m < 0) m = m + 360;
  const float rounded = toFloat(m);
  // Narrowing can round a value just below 360 up to 360.
  return rounded == 360 ? 0.0f : rounded + 0.0f;  // + 0 turns -0 into 0
}

}  // namespace vantorel::nav
