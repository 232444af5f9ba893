#include "console/route_entry.hpp"

namespace vantorel::console {

RouteLeg readRouteLeg(Console& console) {
  RouteLeg leg{};
  leg.course = askNumber(console, "\nRequired Bearing: - ", "Required Bearing");
  leg.cruisingSpeed = askNumber(console, "Cruising Speed: --- ", "Cruising Speed");
  leg.windBearing = askNumber(console, "Wind Bearing: ----- ", "Wind Bearing");
  leg.windSpeed = askNumber(console, "Wind Speed: ------- ", "Wind Speed");
  return leg;
}

}  // namespace vantorel::console
