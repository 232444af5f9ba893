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

// The minute (UTC, since 1970, not rounded) each row starts at, and after
// the last the arrival: rows.size() + 1 figures.  Each row takes its
// length over its groundspeed at `tasKnots[i]` in `winds[i]` (in still
// air where the wind is stronger than the TAS).  tasKnots above 0.
std::vector<double> rowStarts(const std::vector<rows::RouteRow>& rows,
                              const std::vector<rows::RowWind>& winds,
                              const std::vector<double>& tasKnots, double departureMinute);

// The minute each of `parts` + 1 equally spaced points of a row is flown
// at, from its start to its end, rounded to the minute.
std::vector<std::int64_t> sampleMinutes(double start, double end, std::size_t parts);

}  // namespace vantorel::flight
