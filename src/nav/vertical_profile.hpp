// Where a climb ends and a descent begins along a route: the arithmetic of
// the top of climb and the top of descent.  Pure; no input or output.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace vantorel::nav {

// A stretch of a route flown on one course through one wind: course in
// degrees true, length in nautical miles, the wind's toward bearing in
// degrees and its speed in knots.
struct RouteStretch {
  float course;
  double length;
  float windToward;
  float windSpeed;
};

// The hours a climb (or descent) between two altitudes takes: |to - from|
// / feetPerMinute / 60.  feetPerMinute above 0.
double verticalHours(double fromFeet, double toFeet, double feetPerMinute) noexcept;

// The groundspeed on `stretch` at `tasKnots`, as the wind triangle gives
// it; empty when the stretch cannot be flown (no heading, or 0 or less).
std::optional<float> stretchGroundspeed(const RouteStretch& stretch, double tasKnots) noexcept;

struct Reach {
  double distance;  // nautical miles from the first stretch's start
  bool reached;     // false: the stretches end first, `distance` is their length
  // The first stretch that cannot be flown; its time is taken at the TAS in
  // still air.
  std::optional<std::size_t> unflyable;
};

// How far along `stretches`, in order, `hours` of flight at `tasKnots`
// carry the aircraft, each stretch at its own groundspeed: the times
// length / groundspeed add up, in double precision, until the rest of
// `hours` ends inside a stretch.  hours >= 0, tasKnots > 0.
Reach distanceFlown(std::span<const RouteStretch> stretches, double tasKnots,
                    double hours) noexcept;

// The hours it takes to fly the first `distance` nautical miles of
// `stretches` at `tasKnots`, each stretch at its own groundspeed (one that
// cannot be flown at the TAS in still air): the inverse of distanceFlown.
// Beyond the stretches' end, the time to their end.
double hoursToFly(std::span<const RouteStretch> stretches, double tasKnots,
                  double distance) noexcept;

}  // namespace vantorel::nav
