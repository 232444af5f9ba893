/*
 * Converts between flying time and distance along a route of stretches, each with its own wind.
 * distanceFlown and hoursToFly walk the stretches in order and take each speed from
 * stretchGroundspeed, falling back to the TAS when it is empty. They must keep the same fallback,
 * or they stop being inverses.
 */
#include "nav/vertical_profile.hpp"

#include <cmath>

#include "nav/wind_triangle.hpp"

namespace vantorel::nav {

double verticalHours(double fromFeet, double toFeet, double feetPerMinute) noexcept {
  return std::fabs(toFeet - fromFeet) / feetPerMinute / 60;
}

std::optional<float> stretchGroundspeed(const RouteStretch& stretch, double tasKnots) noexcept {
  const WindSolution solution = solveWindTriangle(stretch.course, static_cast<float>(tasKnots),
                                                  stretch.windToward, stretch.windSpeed);
  // A strong headwind leaves a valid heading but no positive groundspeed, so both are tested; the
  // negated comparison also rejects NaN.
  if (std::isnan(solution.heading) || !(solution.groundspeed > 0)) return std::nullopt;
  return solution.groundspeed;
}

Reach distanceFlown(std::span<const RouteStretch> stretches, double tasKnots,
                    double hours) noexcept {
  Reach reach{0, hours <= 0, std::nullopt};
  if (reach.reached) return reach;
  double left = hours;
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const std::optional<float> found = stretchGroundspeed(stretches[i], tasKnots);
    if (!found && !reach.unflyable) reach.unflyable = i;
    const double speed = found ? static_cast<double>(*found) : tasKnots;
    const double time = stretches[i].length / speed;
    // With 0.75 h, 60 nm at 120 kt uses 0.5 h, and the remaining 0.25 h at 100 kt adds 25 nm,
    // giving 85. Ending exactly at a stretch's end counts as reached.
    if (time >= left) {
      reach.distance += left * speed;
      reach.reached = true;
      return reach;
    }
    left -= time;
    reach.distance += stretches[i].length;
  }
  return reach;
}

double hoursToFly(std::span<const RouteStretch> stretches, double tasKnots,
                  double distance) noexcept {
  double hours = 0, left = distance;
  for (const RouteStretch& stretch : stretches) {
    // Stretches past the distance are not solved; a zero or negative distance gives 0 hours.
    if (!(left > 0)) break;
    const std::optional<float> found = stretchGroundspeed(stretch, tasKnots);
    const double speed = found ? static_cast<double>(*found) : tasKnots;
    const double part = left < stretch.length ? left : stretch.length;
    hours += part / speed;
    left -= part;
  }
  return hours;
}

}  // namespace vantorel::nav
