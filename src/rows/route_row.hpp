// The flight's rows as every stage hands them on: a leg of the route, or
// the piece of one flown in one phase, and, once its weather is known, the
// wind it is flown in and when.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "nav/geo_point.hpp"
#include "table/leg_table.hpp"
#include "weather/leg_weather.hpp"

namespace vantorel::rows {

// A wind as the wind triangle takes it: toward bearing, knots.
struct RowWind {
  float toward;
  float knots;
};

// A row: a leg, or the piece of one flown in one phase.  The weather's
// stage gives it its wind (calm before), the forecast's air on it (with
// --winds) and, with --depart, the minutes it starts and ends at (UTC,
// since 1970, not rounded).
struct RouteRow {
  std::string from, to;  // the names of its ends ("TOC" and "TOD" for the cuts)
  std::size_t leg;       // the route's leg it is part of, from 0
  nav::GeoPoint start, end;
  double course;  // degrees true at its start
  double metres;
  table::Phase phase;
  double startFeet = 0, endFeet = 0;  // the altitude at its ends, when known
  RowWind wind = {0, 0};
  std::optional<weather::LegWeather> air = std::nullopt;
  std::optional<double> startMinute = std::nullopt, endMinute = std::nullopt;
};

}  // namespace vantorel::rows
