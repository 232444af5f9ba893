// The wind triangle: the heading to steer and the groundspeed for a course
// to make good through moving air.  Pure; no input or output.
#pragma once

namespace vantorel::nav {

struct WindSolution {
  float heading;      // degrees, in the compass range 0..360, or NaN
  float groundspeed;  // speed units, or NaN
};

// Solves the wind triangle by the law of sines.  Angles in degrees, the wind
// bearing being the direction toward which the air moves; speeds in any one
// unit.  Intermediates at working precision in a fixed order; sine and
// arcsine are the double-precision library functions.  A wind along the
// course line (bearings equal or opposite modulo 360) gives the course as
// heading and V + S (tailwind) or V - S (headwind).  A crosswind the
// cruising speed cannot offset, or a zero cruising speed off the course
// line, gives NaN for both.  Any input is accepted; NaN bearings give NaN.
WindSolution solveWindTriangle(float course, float cruisingSpeed, float windBearing,
                               float windSpeed) noexcept;

}  // namespace vantorel::nav
