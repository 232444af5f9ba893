/*
 * Chains rows in time, each starting when the one before ends, and spreads sample minutes evenly
 * over a row.
 */
#include "flight/row_times.hpp"

#include <cmath>

#include "nav/units.hpp"
#include "nav/vertical_profile.hpp"

namespace vantorel::flight {

std::vector<rows::RouteRow> timedRows(std::vector<rows::RouteRow> rows,
                                      const std::vector<double>& tasKnots, double departureMinute) {
  double minute = departureMinute;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows::RouteRow& row = rows[i];
    const double nm = row.metres / nav::kMetresPerNauticalMile;
    const nav::RouteStretch stretch{static_cast<float>(row.course), nm, row.wind.toward,
                                    row.wind.knots};
    // Minutes stay fractional here, so rounding does not build up along the route.
    row.startMinute = minute;
    minute += nav::hoursToFly({&stretch, 1}, tasKnots[i], nm) * 60;
    row.endMinute = minute;
  }
  return rows;
}

std::vector<std::int64_t> sampleMinutes(double start, double end, std::size_t parts) {
  std::vector<std::int64_t> minutes;
  for (std::size_t k = 0; k <= parts; ++k) {
    // parts must be at least 1, or this divides zero by zero. From 10 to 15 in 2 parts gives 10,
    // 13 and 15, as 12.5 rounds up.
    const double share = static_cast<double>(k) / static_cast<double>(parts);
    minutes.push_back(std::llround(start + (end - start) * share));
  }
  return minutes;
}

}  // namespace vantorel::flight
