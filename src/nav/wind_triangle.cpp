#include "wind_triangle.hpp"

#include <cmath>

#include "bearing.hpp"
#include "precision.hpp"

namespace vantorel::nav {
namespace {

// The double-precision library functions on a float argument, widened back.
Working sine(float radians) noexcept { return std::sin(static_cast<double>(radians)); }
Working arcsine(float x) noexcept { return std::asin(static_cast<double>(x)); }
Working cosine(float radians) noexcept { return std::cos(static_cast<double>(radians)); }

}  // namespace

WindSolution solveWindTriangle(float course, float cruisingSpeed, float windBearing,
                               float windSpeed) noexcept {
  const Working C = course, V = cruisingSpeed, W = windBearing, S = windSpeed;

  // Wind along the course line, either way, compared modulo 360.
  const Working e = bearingDifference(course, windBearing);
  if (reduceHalfTurn(e) == 0) {
    const bool tailwind = reduceFullTurn(e) == 0;
    return {toFloat(normaliseBearing(C)), toFloat(tailwind ? V + S : V - S)};
  }

  // Otherwise the law of sines, with the wind correction angle omega.
  const Working delta = fabs(C - W);
  const float a1 = toRadians(delta);
  const Working q = sine(a1) / V;
  const float k1 = toFloat(q);
  const float x = toFloat(q * S);
  const float omega = toFloat(toDegrees(arcsine(x)));
  const float a2 = toRadians(180 - (delta + omega));
  float groundspeed = toFloat(sine(a2) / k1);

  // Within a degree of the course line the sines above are of almost
  // nothing and their ratio is noise: the groundspeed is then the sum of
  // the air's and the wind's speeds along the course.
  const Working off = angleOffCourse(e);
  if (off < 1 || off > 179) {
    const Working along = V * cosine(toRadians(fabs(Working{omega}))) + S * cosine(toRadians(off));
    groundspeed = toFloat(along);
  }

  const Working correction = correctionSignOf(e) * fabs(Working{omega});
  return {toFloat(normaliseBearing(C + correction)), groundspeed};
}

}  // namespace vantorel::nav
