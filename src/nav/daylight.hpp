// When the sun rises and sets, and civil twilight begins and ends, at a
// place on a day: NOAA's solar position equations (after Meeus), good to
// about a minute between 1800 and 2100 below the polar circles, and for
// a day or so on either side of them.  Pure; no input or output.
#pragma once

#include <optional>

namespace vantorel::nav {

// The sun's centre this far from the zenith, degrees: at sunrise and
// sunset (the upper limb on the horizon, with refraction), and at the
// start and end of civil twilight.
inline constexpr double kSunriseZenith = 90.833, kCivilTwilightZenith = 96;

// When the sun's centre crosses `zenith` on the UTC day `year`-`month`-
// `day` at `latitude` and `longitude` (degrees, east positive): minutes
// from that day's 00:00 UTC (below 0 or from 1440 on where the local day
// runs into the next or last), rising and setting; neither when it stays
// above (`up`) or below all day.
struct SunCrossing {
  std::optional<double> rises, sets;
  bool up = false;
};
SunCrossing sunCrossing(int year, int month, int day, double latitude, double longitude,
                        double zenith) noexcept;

}  // namespace vantorel::nav
