// The four route questions that start every run.
#pragma once

#include "console/console.hpp"

namespace vantorel::console {

// The route inputs, as the user typed them: degrees and speed units per
// hour; the wind bearing is the direction toward which the air moves.  A
// value the user never gave is NaN.
struct RouteLeg {
  float course;
  float cruisingSpeed;
  float windBearing;
  float windSpeed;
};

// How the user gives the wind's direction.
enum class WindGiven {
  toward,  // "Wind Bearing": where the air moves
  from,    // "Wind From": where it blows from, as weather reports give it
};

// Asks for course, cruising speed, wind direction and wind speed, in that
// order, under labels 20 characters wide so the answers line up.  A wind
// given as "from" is returned as its toward bearing.
RouteLeg readRouteLeg(Console& console, WindGiven wind = WindGiven::toward);

}  // namespace vantorel::console
