// What a forecast gives along one leg: its wind and temperature, each
// averaged over the leg's sample points.
#pragma once

#include <optional>

namespace vantorel::weather {

struct LegWeather {
  double u, v;                   // m/s, east and north
  std::optional<double> kelvin;  // empty when the file has no temperatures
};

}  // namespace vantorel::weather
