#include "flight/row_times.hpp"

#include <cmath>

#include "nav/units.hpp"
#include "nav/vertical_profile.hpp"

namespace vantorel::flight {

std::vector<double> rowStarts(const std::vector<rows::RouteRow>& rows,
                              const std::vector<rows::RowWind>& winds,
                              const std::vector<double>& tasKnots, double departureMinute) {
  std::vector<double> starts{departureMinute};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double nm = rows[i].metres / nav::kMetresPerNauticalMile;
    const nav::RouteStretch stretch{static_cast<float>(rows[i].course), nm, winds[i].toward,
                                    winds[i].knots};
    starts.push_back(starts.back() + nav::hoursToFly({&stretch, 1}, tasKnots[i], nm) * 60);
  }
  return starts;
}

std::vector<std::int64_t> sampleMinutes(double start, double end, std::size_t parts) {
  std::vector<std::int64_t> minutes;
  for (std::size_t k = 0; k <= parts; ++k) {
    const double share = static_cast<double>(k) / static_cast<double>(parts);
    minutes.push_back(std::llround(start + (end - start) * share));
  }
  return minutes;
}

}  // namespace vantorel::flight
