/*
 * Averages a forecast's wind and temperature over the legs of a route. legSamples cuts a leg into
 * weighted points; weatherAlong has samplingFor find the fields, times, levels and cells those
 * points need, and valuesAtPoints interpolates each field across the grid. weatherAlong then
 * interpolates in time and between levels, and sums by weight into one LegWeather per leg. A
 * failure in either earlier stage is returned before any leg is computed.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "geodesy/geodesy.hpp"
#include "nav/units.hpp"
#include "weather/forecast.hpp"
#include "weather/sampling.hpp"

namespace vantorel::weather {
namespace {

// The longest stretch between neighbouring sample points.
constexpr double kSampleNauticalMiles = 5;

// Each needed field's value at each sample point, from the four grid
// points around it; or why the part cannot give them.
text::Result<std::map<FieldKey, std::vector<double>>> valuesAtPoints(const ForecastPart& part,
                                                                     const Sampling& sampling) {
  std::map<FieldKey, std::vector<double>> sampled;
  // The binary search needs part.nodes sorted by column, then row. The index found also serves for
  // every field's values, which are stored in node order, so the corners are looked up once per
  // cell and not once per field.
  const auto nodeIndex = [&](std::size_t i, std::size_t j) -> std::optional<std::size_t> {
    const auto at = std::lower_bound(part.nodes.begin(), part.nodes.end(), GridNode{i, j});
    if (at == part.nodes.end() || !(*at == GridNode{i, j})) return std::nullopt;
    return static_cast<std::size_t>(at - part.nodes.begin());
  };
  // Where each cell's four points are among the part's.
  std::vector<std::array<std::size_t, 4>> corners;
  corners.reserve(sampling.cells.size());
  for (const GridCell& c : sampling.cells) {
    const auto n00 = nodeIndex(c.i0, c.j0), n10 = nodeIndex(c.i1, c.j0),
               n01 = nodeIndex(c.i0, c.j1), n11 = nodeIndex(c.i1, c.j1);
    if (!n00 || !n10 || !n01 || !n11) {
      return text::Failure{part.file + ": the forecast was read for other places"};
    }
    corners.push_back({*n00, *n10, *n01, *n11});
  }
  for (const FieldKey& key : sampling.fields) {
    const auto values = part.values.find(key);
    if (values == part.values.end()) {
      return text::Failure{part.file + ": the forecast was read for other altitudes or times"};
    }
    const std::string where = part.file + ": message " + std::to_string(part.messages.at(key));
    std::vector<double> atPoints;
    atPoints.reserve(sampling.cells.size());
    for (std::size_t point = 0; point < sampling.cells.size(); ++point) {
      const GridCell& c = sampling.cells[point];
      const auto& [n00, n10, n01, n11] = corners[point];
      const double v00 = values->second[n00], v10 = values->second[n10], v01 = values->second[n01],
                   v11 = values->second[n11];
      for (const double v : {v00, v10, v01, v11}) {
        // Written as a negation so that NaN is refused too. A missing corner fails the request
        // even where its weight is zero.
        if (!(std::fabs(v) < kMissing / 2)) {
          return text::Failure{where + ": a missing value at a grid point around the route"};
        }
      }
      // The four weights sum to 1: fx = 0.25 and fy = 0.5 give 0.375, 0.125, 0.375 and 0.125.
      atPoints.push_back((1 - c.fx) * (1 - c.fy) * v00 + c.fx * (1 - c.fy) * v10 +
                         (1 - c.fx) * c.fy * v01 + c.fx * c.fy * v11);
    }
    sampled.emplace(key, std::move(atPoints));
  }

  return sampled;
}

}  // namespace

LegSamples legSamples(nav::GeoPoint from, nav::GeoPoint to, nav::LegPath path, double metres,
                      double fromFeet, double toFeet) {
  // A leg of 12 nautical miles gives ceil(2.4) = 3 parts and so 4 points; a leg of no length still
  // gets one part and two points.
  const auto parts = static_cast<std::size_t>(
      std::max(1.0, std::ceil(metres / nav::kMetresPerNauticalMile / kSampleNauticalMiles)));
  LegSamples samples;
  samples.points = geodesy::pointsAlong(from, to, path, parts);
  for (std::size_t k = 0; k <= parts; ++k) {
    const double share = static_cast<double>(k) / static_cast<double>(parts);
    // The end points stand for half a part each, as in the trapezoidal rule. Three parts give 1/6,
    // 1/3, 1/3 and 1/6, which sum to 1; weatherAlong does not divide by the sum, so it depends on
    // this.
    samples.weights.push_back((k == 0 || k == parts ? 0.5 : 1.0) / static_cast<double>(parts));
    // The last altitude is set directly so that rounding cannot shift it from toFeet.
    samples.altitudesFeet.push_back(k == parts ? toFeet : fromFeet + (toFeet - fromFeet) * share);
  }
  return samples;
}

text::Result<Forecast> weatherAlong(const ForecastPart& part, const ForecastRequest& request) {
  auto found = samplingFor(request, part.grid, part.messages);
  if (!found) return found.error();
  const Sampling& sampling = *found;
  auto values = valuesAtPoints(part, sampling);
  if (!values) return values.error();
  const std::map<FieldKey, std::vector<double>>& sampled = *values;

  const bool temperatures = sampling.temperatures;
  const std::vector<LevelBracket>& brackets = sampling.brackets;
  Forecast forecast{{}, sampling.times.empty() ? 0 : sampling.times.front().minute, sampling.notes};
  // Times, brackets and sampled values run on across all legs, while k starts again at 0. After a
  // leg of 4 points, the next leg's first point is at index 4.
  std::size_t first = 0;  // the leg's first sample point
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    const LegSamples& leg = request.legs[i];
    // Time comes first, then level. Values of 10 before and 14 after with a time weight of 0.25
    // give 11 at one level; 20 at the upper level and 10 at the lower with a lower weight of 0.3
    // then give 17.
    const auto value = [&](char kind, std::size_t point) {
      const LevelBracket& b = brackets[point];
      const TimeBracket& time = sampling.times[point];
      const auto at = [&](double level, std::int64_t t) {
        return sampled.at({kind, level, t})[point];
      };
      const auto inTime = [&](double level) {
        return at(level, time.before) +
               time.weight * (at(level, time.after) - at(level, time.before));
      };
      return inTime(b.upper) + lowerWeight(b) * (inTime(b.lower) - inTime(b.upper));
    };
    LegWeather weather{0, 0, std::nullopt};
    double kelvin = 0;
    for (std::size_t k = 0; k < leg.points.size(); ++k) {
      // East and north components are averaged separately, so opposite winds cancel instead of
      // adding up as speeds.
      weather.u += leg.weights[k] * value('u', first + k);
      weather.v += leg.weights[k] * value('v', first + k);
      if (temperatures) kelvin += leg.weights[k] * value('t', first + k);
    }
    // Left empty without temperatures, so that the sum's starting 0 is not taken for a reading.
    if (temperatures) weather.kelvin = kelvin;
    forecast.legs.push_back(weather);
    first += leg.points.size();
  }
  return forecast;
}

}  // namespace vantorel::weather
