// Angle helpers: degrees and radians, half-turn and full-turn remainders,
// the side of the wind correction and the wrap into the compass range.
// Pure functions; no input or output.
#pragma once

#include <cmath>

#include "precision.hpp"

namespace vantorel::nav {

// The float nearest to pi, 3.14159274 (bit pattern 0x40490FDB).
inline constexpr float PI = 3.14159274f;

// A full turn in radians, PI + PI at working precision (exactly
// 6.2831854820251465).
inline Working fullTurn() noexcept { return Working{PI} + Working{PI}; }

// Degrees to radians: (degrees / 360) x fullTurn(), each step rounded at
// working precision, the result rounded to float.  NaN gives NaN.
inline float toRadians(Working degrees) noexcept {
  const Working turns = degrees / 360;
  return toFloat(turns * fullTurn());
}

// Radians to degrees: (radians / fullTurn()) x 360 at working precision.
// NaN gives NaN.
inline Working toDegrees(Working radians) noexcept {
  const Working turns = radians / fullTurn();
  return turns * 360;
}

namespace detail {
// fmod(angle, divisor) (truncated division, the result taking the angle's
// sign; not the IEEE remainder), exact, for a positive divisor.  Within one divisor
// of zero fmod is the identity, and within two it is one exact subtraction
// (Sterbenz), a zero keeping the angle's sign; only beyond does the
// library's slow reduction loop run.
inline Working fmodByPositive(Working angle, Working divisor) noexcept {
  const Working magnitude = fabs(angle);
  if (magnitude < divisor) return angle;
  if (magnitude < 2 * divisor) return copysign(magnitude - divisor, angle);
  return fmod(angle, divisor);
}
}  // namespace detail

// fmod(angle, 180), exact, with the sign of the angle: 270 gives 90,
// -270 gives -90, 360 gives 0.  NaN or infinity gives NaN.
inline Working reduceHalfTurn(Working angle) noexcept { return detail::fmodByPositive(angle, 180); }

// fmod(angle, 360), exact, with the sign of the angle.  NaN or infinity
// gives NaN.
inline Working reduceFullTurn(Working angle) noexcept { return detail::fmodByPositive(angle, 360); }

// fmod(C, 360) - fmod(W, 360) at working precision: zero or a multiple of
// 180 when the wind lies along the course line.  NaN for NaN or infinite
// bearings.
inline Working bearingDifference(float course, float windBearing) noexcept {
  return reduceFullTurn(course) - reduceFullTurn(windBearing);
}

// The angle between the course and the wind bearing, 0..180, given
// bearingDifference(C, W): its remainder modulo 360 folded into a half turn.
// NaN for NaN.
inline Working angleOffCourse(Working difference) noexcept {
  const Working d = fabs(reduceFullTurn(difference));
  return d > 180 ? 360 - d : d;
}

// The side of the wind correction, +1 (right) or -1 (left), from the
// bearings reduced modulo 360: d = fmod(bearingDifference(C, W), 360),
// negated when |d| > 180; +1 when d > 0, else -1 (also for NaN).
int correctionSign(float course, float windBearing) noexcept;

// The same, given bearingDifference(C, W).
int correctionSignOf(Working difference) noexcept;

// Wraps an angle into the compass range 0..360: above 360 it gives
// fmod(a, 360), or 360 where that is 0; below 0, fmod(a, 360) + 360, or 0
// where the remainder is 0; a zero of either sign gives +0; values within
// 0..360 are unchanged and NaN passes.
Working normaliseBearing(Working angle) noexcept;

}  // namespace vantorel::nav
