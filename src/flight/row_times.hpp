// When each row of the table is flown, from a departure: each row's time
// from its length, its phase's TAS and its wind.
#pragma once

#include <optional>
#include <vector>

#include "rows/route_row.hpp"

namespace vantorel::flight {

// The TAS (knots) each phase is flown at; empty where it is not known.
struct PhaseSpeeds {
  std::optional<double> climb, cruise, descent;
  std::optional<double> of(table::Phase phase) const {
    return phase == table::Phase::climb ? climb : phase == table::Phase::descent ? descent : cruise;
  }
};

// The rows timed one after another from `departureMinute` (UTC, minutes
// since 1970): each one's start and end minutes, not rounded.  Each row
// takes its length over its groundspeed at `tasKnots[i]` in its own wind
// (in still air where the wind is stronger than the TAS).  tasKnots as
// many as the rows, above 0.
std::vector<rows::RouteRow> timedRows(std::vector<rows::RouteRow> rows,
                                      const std::vector<double>& tasKnots, double departureMinute);

// The minute each of `parts` + 1 equally spaced points of a row is flown
// at, from its start to its end, rounded to the minute.
std::vector<std::int64_t> sampleMinutes(double start, double end, std::size_t parts);

}  // namespace vantorel::flight
