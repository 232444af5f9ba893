// The flight's rows as every stage hands them on: a leg of the route, or
// the piece of one flown in one phase, and the wind it is flown in.
#pragma once

#include <cstddef>
#include <string>

#include "nav/geo_point.hpp"
#include "table/leg_table.hpp"

namespace vantorel::rows {

// A row: a leg, or the piece of one flown in one phase.
struct RouteRow {
  std::string from, to;  // the names of its ends ("TOC" and "TOD" for the cuts)
  std::size_t leg;       // the route's leg it is part of, from 0
  nav::GeoPoint start, end;
  double course;  // degrees true at its start
  double metres;
  table::Phase phase;
  double startFeet = 0, endFeet = 0;  // the altitude at its ends, when known
};

// A wind as the wind triangle takes it: toward bearing, knots.
struct RowWind {
  float toward;
  float knots;
};

}  // namespace vantorel::rows
