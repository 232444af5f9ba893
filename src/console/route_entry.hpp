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

// Asks for course, cruising speed, wind bearing and wind speed, in that
// order, under labels 20 characters wide so the answers line up.
RouteLeg readRouteLeg(Console& console);

}  // namespace vantorel::console
