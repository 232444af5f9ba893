/*
 * Finds the minutes of the day at which the sun crosses a given zenith distance on one date at one
 * place. sunCrossing turns the date into a Julian day and starts from mean noon at the longitude.
 * Its inner search then asks sunAt for the declination and equation of time at the current
 * estimate and gets the next estimate from the hour angle. Rising and setting run the same search
 * with opposite signs, and a round without a crossing ends that search empty.
 */
#include "nav/daylight.hpp"

#include <cmath>
#include <numbers>

namespace vantorel::nav {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The Julian day at 00:00 UTC of a Gregorian date.
double julianDay(int year, int month, int day) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year. 2000-01-01 becomes year 1999, month 13: b is -13 and the sum
  // 2452653 + 428 + 1 - 13 - 1524.5 = 2451544.5.
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const double a = std::floor(year / 100.0);
  const double b = 2 - a + std::floor(a / 4);
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

// The sun's declination (degrees) and the equation of time (minutes) at
// Julian day `jd`.
struct SunPosition {
  double declination, equationOfTime;
};
SunPosition sunAt(double jd) {
  // Julian centuries since noon on 1 January 2000.
  const double t = (jd - 2451545) / 36525;
  const double meanLong = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
  const double anomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double m = anomaly * kDegree;
  const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                        std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
  const double omega = (125.04 - 1934.136 * t) * kDegree;
  const double apparentLong = meanLong + centre - 0.00569 - 0.00478 * std::sin(omega);
  const double meanObliquity =
      23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  const double obliquity = (meanObliquity + 0.00256 * std::cos(omega)) * kDegree;
  const double declination =
      std::asin(std::sin(obliquity) * std::sin(apparentLong * kDegree)) / kDegree;
  const double y = std::pow(std::tan(obliquity / 2), 2);
  const double l0 = meanLong * kDegree;
  const double equation = y * std::sin(2 * l0) - 2 * eccentricity * std::sin(m) +
                          4 * eccentricity * y * std::sin(m) * std::cos(2 * l0) -
                          0.5 * y * y * std::sin(4 * l0) -
                          1.25 * eccentricity * eccentricity * std::sin(2 * m);
  return {declination, 4 * equation / kDegree};
}

}  // namespace

SunCrossing sunCrossing(int year, int month, int day, double latitude, double longitude,
                        double zenith) noexcept {
  const double midnight = julianDay(year, month, day);
  SunCrossing crossing;
  // Each time from the sun's place at the time found before, from local
  // noon: twice is within seconds.
  const auto at = [&](double guess, double sign) -> std::optional<double> {
    double minutes = guess;
    for (int round = 0; round < 3; ++round) {
      const SunPosition sun = sunAt(midnight + minutes / 1440);
      const double phi = latitude * kDegree, delta = sun.declination * kDegree;
      const double cosine = std::cos(zenith * kDegree) / (std::cos(phi) * std::cos(delta)) -
                            std::tan(phi) * std::tan(delta);
      if (cosine > 1) return std::nullopt;  // below all day
      if (cosine < -1) {
        crossing.up = true;
        return std::nullopt;
      }
      const double hourAngle = std::acos(cosine) / kDegree;
      // The earth turns one degree in 4 minutes. At 15 degrees east noon falls near 720 - 60 =
      // 660, and an hour angle of 90 degrees puts the crossings 360 minutes either side.
      minutes = 720 - 4 * longitude - sun.equationOfTime + sign * 4 * hourAngle;
    }
    return minutes;
  };
  const double noon = 720 - 4 * longitude;
  crossing.rises = at(noon, -1);
  crossing.sets = at(noon, 1);
  if (crossing.rises && crossing.sets) crossing.up = false;
  return crossing;
}

}  // namespace vantorel::nav
