#include "console/route_entry.hpp"

#include <limits>
#include <optional>

namespace vantorel::console {

float askNumber(Console& console, std::string_view prompt, std::string_view question) {
  console.out.text(prompt);
  return console.in.readNumber(question).value_or(std::numeric_limits<float>::quiet_NaN());
}

RouteLeg readRouteLeg(Console& console) {
  RouteLeg leg{};
  leg.course = askNumber(console, "\nRequired Bearing: - ", "Required Bearing");
  leg.cruisingSpeed = askNumber(console, "Cruising Speed: --- ", "Cruising Speed");
  leg.windBearing = askNumber(console, "Wind Bearing: ----- ", "Wind Bearing");
  leg.windSpeed = askNumber(console, "Wind Speed: ------- ", "Wind Speed");
  return leg;
}

}  // namespace vantorel::console
