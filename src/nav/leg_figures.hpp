// Figures of a navigation log beyond the wind triangle: the wind's
// direction in either convention, its components along and across the
// course, the wind correction angle and the magnetic heading.  Pure; no
// input or output.
#pragma once

namespace vantorel::nav {

// The bearing the air moves toward, from the direction it blows from (a
// weather report's convention): F - 180 when F >= 180, else F + 180, at
// working precision, rounded to float.  NaN gives NaN.
float windTowardFrom(float windFrom) noexcept;

struct WindComponents {
  float headwind;   // along the course: positive against the aircraft
  float crosswind;  // across it: positive from the right
};

// The wind's components for a course, the wind given by its toward
// bearing W and speed S (degrees, speed units): headwind -S x cos(W - C),
// crosswind -S x sin(W - C).  W - C at working precision is converted to
// radians as the wind triangle converts angles (rounded to float), cos and
// sin are the double-precision library functions, and each product is at
// working precision, rounded to float.  NaN inputs give NaN.
WindComponents windComponents(float course, float windToward, float windSpeed) noexcept;

// The wind correction angle: heading - course at working precision,
// reduced into (-180, 180], rounded to float.  NaN or infinite inputs
// give NaN.
float correctionAngle(float heading, float course) noexcept;

// The magnetic heading: true heading - variation (east positive) at
// working precision, wrapped into [0, 360), rounded to float (a value that
// rounds up to 360 is 0).  NaN or infinite inputs give NaN.
float magneticHeading(float trueHeading, float variation) noexcept;

}  // namespace vantorel::nav
