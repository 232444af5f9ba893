/*
 * Asks its questions in separate statements, so that answers are read in the order of their
 * prompts. After a failed read the remaining prompts are still written, but nothing more is read.
 */
#include "console/route_entry.hpp"

#include "nav/leg_figures.hpp"

namespace vantorel::console {

RouteLeg readRouteLeg(Console& console, WindGiven wind) {
  RouteLeg leg{};
  leg.course = askNumber(console, "\nRequired Bearing: - ", "Required Bearing");
  leg.cruisingSpeed = askNumber(console, "Cruising Speed: --- ", "Cruising Speed");
  if (wind == WindGiven::from) {
    leg.windBearing = nav::windTowardFrom(askNumber(console, "Wind From: -------- ", "Wind From"));
  } else {
    leg.windBearing = askNumber(console, "Wind Bearing: ----- ", "Wind Bearing");
  }
  leg.windSpeed = askNumber(console, "Wind Speed: ------- ", "Wind Speed");
  return leg;
}

}  // namespace vantorel::console
