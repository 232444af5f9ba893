// A route as an ICAO flight plan files it: items 13 (departure aerodrome
// and time), 15 (cruising speed and level, then the route) and 16
// (destination aerodrome and total estimated elapsed time), each on a
// line beginning with a hyphen, as an ATS message writes its fields.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "route/route_file.hpp"

namespace vantorel::route {

// A change of level at a point of the route: its index, feet.
struct FiledStep {
  std::size_t point;
  double feet;
};

struct FiledPlan {
  double tasKnots;
  double cruiseFeet;
  // Levels written as flight levels: all of them (--altitude FL095), or
  // those above a transition altitude.
  bool flightLevels = false;
  std::optional<double> transitionFeet;
  std::vector<FiledStep> steps;
  std::optional<int> departureMinute;  // of the day, UTC
  std::optional<long> elapsedMinutes;
  std::vector<Waypoint> alternates = {};  // each alternate aerodrome, in order
};

// Items 13, 15 and 16 of `points`, first and last its aerodromes:
//   -EDKA1200
//   -N0110A045 DCT ALPHA T99 DELTA DCT
//   -EDKH0046 EDKB
// A point of the navigation data is named by its ident, any other by its
// place to the minute (4620N07805W); an airway's points between its entry
// and exit are left out; a step is POINT/N0110A065; an end that is no
// aerodrome of four letters is ZZZZ, its place the route's first or last
// point.  No time or elapsed time where it is not known.  Item 16 gives
// the first two alternates, ZZZZ for one that is no such aerodrome.
std::string filedItems(const std::vector<Waypoint>& points, const FiledPlan& plan);

}  // namespace vantorel::route
