// Angle helpers: degrees and radians, half-turn and full-turn remainders,
// the side of the wind correction and the wrap into the compass range.
// Pure functions; no input or output.
#pragma once

#include "precision.hpp"

namespace vantorel::nav {

// The float nearest to pi, 3.14159274 (bit pattern 0x40490FDB).
inline constexpr float PI = 3.14159274f;

// A full turn in radians, PI + PI at working precision (exactly
// 6.2831854820251465).
inline constexpr Working fullTurn() noexcept { return Working{PI} + Working{PI}; }

// Degrees to radians: (degrees / 360) x fullTurn(), each step rounded at
// working precision, the result rounded to float.  NaN gives NaN.
float toRadians(Working degrees) noexcept;

// Radians to degrees: (radians / fullTurn()) x 360 at working precision.
Working toDegrees(Working radians) noexcept;

// fmod(angle, 180), exact, with the sign of the angle: 270 gives 90,
// -270 gives -90, 360 gives 0.  NaN or infinity gives NaN.
Working reduceHalfTurn(Working angle) noexcept;

// fmod(angle, 360), exact, with the sign of the angle.  NaN or infinity
// gives NaN.
Working reduceFullTurn(Working angle) noexcept;

// The side of the wind correction, +1 (right) or -1 (left), from the
// bearings reduced modulo 360: d = fmod(fmod(C, 360) - fmod(W, 360), 360),
// negated when |d| > 180; +1 when d > 0, else -1 (also for NaN).
int correctionSign(float course, float windBearing) noexcept;

// Wraps an angle into the compass range 0..360: above 360 it gives
// fmod(a, 360), or 360 where that is 0; below 0, fmod(a, 360) + 360, or 0
// where the remainder is 0; a zero of either sign gives +0; values within
// 0..360 are unchanged and NaN passes.
Working normaliseBearing(Working angle) noexcept;

}  // namespace vantorel::nav
