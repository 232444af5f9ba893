// Daylight at the ends of a timed flight: sunrise, sunset and civil
// twilight at the departure on the day it leaves and at the destination
// on the day it arrives, for the log's header, with a note when it leaves
// before morning civil twilight or arrives after evening civil twilight.
#pragma once

#include <string>
#include <vector>

#include "nav/geo_point.hpp"
#include "values/instant.hpp"

namespace vantorel::flight {

// The two ends: each one's name, place and time (UTC, minutes since 1970).
struct FlightEnd {
  std::string name;
  nav::GeoPoint place;
  double minute;
};

struct Daylight {
  std::string cell;  // the daylight column's, every row's the same
  std::vector<std::string> notes;
};

// "START: civil twilight 03:18Z, sunrise 03:58Z, sunset 19:29Z, civil
// twilight 20:09Z; HOME: ...", "no sunrise" or "no sunset" where the sun
// stays down or up all day, each time to the minute.
Daylight daylightAt(const FlightEnd& departure, const FlightEnd& arrival);

}  // namespace vantorel::flight
