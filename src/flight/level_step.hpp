// A change of level at a waypoint of the route, as --altitude gives it and
// a filed route's speed and level groups do.
#pragma once

#include <string>

namespace vantorel::flight {

// "BRAVO:6500": at a waypoint, by name, to an altitude in feet.
struct LevelStep {
  std::string waypoint;
  float feet;
};

}  // namespace vantorel::flight
