#include "legs/forecast_rows.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "legs/row_times.hpp"
#include "nav/atmosphere.hpp"
#include "nav/leg_figures.hpp"
#include "plan/leg_table.hpp"
#include "plan/units.hpp"

namespace vantorel::legs {
namespace {

// Where a wind of u and v (m/s, east and north) blows from, in [0, 360);
// a calm blows from 0.
double windFromDirection(const weather::LegWeather& w) {
  double direction = 0;
  if (std::hypot(w.u, w.v) > 0) {
    direction = std::atan2(-w.u, -w.v) * 180 / std::numbers::pi;
    if (direction < 0) direction += 360;
    if (direction >= 360) direction = 0;
  }
  return direction;
}

// What the forecast is asked for the rows: each one's samples, its
// altitude going from the row's start to its end.
weather::ForecastRequest requestFor(const Options& options,
                                    const std::vector<profile::RouteRow>& rows) {
  weather::ForecastRequest request{options.windsFile, {}, std::nullopt, "--time", options.path};
  for (const profile::RouteRow& row : rows) {
    request.legs.push_back(weather::legSamples(row.start, row.end, options.path, row.metres,
                                               row.startFeet, row.endFeet));
  }
  if (options.time) request.minute = plan::minutesSinceEpoch(*options.time);
  return request;
}

// Each row's wind and temperature from the part of the forecast read, and
// its notes; or why there are none.
text::Result<RowWeather> rowWeather(const Options& options, const weather::ForecastPart& part,
                                    const weather::ForecastRequest& request) {
  auto read = weather::weatherAlong(part, request);
  if (!read) return read.error();
  weather::Forecast& forecast = *read;
  std::vector<std::string> notes;
  for (const std::string& note : forecast.notes) notes.push_back(options.windsFile + ": " + note);
  return RowWeather{std::move(forecast.legs), plan::instantAt(forecast.minute), std::move(notes)};
}

// The wind a triangle takes from a forecast's u and v.
profile::RowWind rowWind(const weather::LegWeather& l) {
  const double knots = std::hypot(l.u, l.v) * 3600 / plan::metres(plan::DistanceUnit::nm);
  return {nav::windTowardFrom(static_cast<float>(windFromDirection(l))), static_cast<float>(knots)};
}

// Sets each sample point's time, from the rows' starts.
void setMinutes(weather::ForecastRequest& request, const std::vector<double>& starts) {
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    weather::LegSamples& leg = request.legs[i];
    leg.minutes = sampleMinutes(starts[i], starts[i + 1], leg.points.size() - 1);
  }
}

bool sameMinutes(const weather::ForecastRequest& a, const weather::ForecastRequest& b) {
  return std::equal(a.legs.begin(), a.legs.end(), b.legs.begin(), b.legs.end(),
                    [](const auto& x, const auto& y) { return x.minutes == y.minutes; });
}

// The most rounds of timing the rows in their winds: each round moves the
// times by less than the last, and they settle to the minute in a few.
constexpr int kMostTimingRounds = 20;

// Whether two lists of rows are the same legs and pieces, flown at the
// same altitudes.
bool sameRows(const std::vector<profile::RouteRow>& a, const std::vector<profile::RouteRow>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.leg == y.leg && x.phase == y.phase && x.metres == y.metres &&
           x.startFeet == y.startFeet && x.endFeet == y.endFeet &&
           x.start.latitude == y.start.latitude && x.start.longitude == y.start.longitude &&
           x.end.latitude == y.end.latitude && x.end.longitude == y.end.longitude;
  });
}

}  // namespace

text::Result<std::vector<profile::RowWind>> WindSampler::operator()(
    const std::vector<profile::RouteRow>& rows) {
  if (options_.windsFile.empty()) return std::vector<profile::RowWind>(rows.size(), wind_);
  weather::ForecastRequest request = requestFor(options_, rows);
  request.alsoFeet = alsoFeet_;
  if (options_.departure) {
    // Timed first in still air, then in each round's winds until the
    // sample points' minutes no longer move.
    setMinutes(request, startsIn(rows, std::vector<profile::RowWind>(rows.size(), wind_), nullptr));
  }
  if (!part_) {
    // The file is read once, for the first rows: later rows lie along the
    // same legs, at the same altitudes and times.
    auto read = weather::readForecastPartIsolated(request);
    if (!read) return read.error();
    part_ = *std::move(read);
  }
  std::vector<profile::RowWind> winds;
  for (int round = 1;; ++round) {
    auto sampled = rowWeather(options_, *part_, request);
    if (!sampled) return sampled.error();
    RowWeather& weather = *sampled;
    winds.clear();
    for (const weather::LegWeather& l : weather.rows) winds.push_back(rowWind(l));
    if (options_.departure) {
      const std::vector<double> next = startsIn(rows, winds, &weather.rows);
      weather::ForecastRequest timed = request;
      setMinutes(timed, next);
      if (!sameMinutes(timed, request) && round < kMostTimingRounds) {
        request = std::move(timed);
        continue;
      }
      weather.starts = next;
    }
    if (!sampled_) notes_ = weather.notes;
    sampled_ = std::move(weather);
    break;
  }
  rows_ = rows;
  return winds;
}

std::vector<double> WindSampler::startsIn(const std::vector<profile::RouteRow>& rows,
                                          const std::vector<profile::RowWind>& winds,
                                          const std::vector<weather::LegWeather>* weather) const {
  std::vector<double> tas;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const profile::RouteRow& row = rows[i];
    std::optional<double> knots = speeds_.of(row.phase);
    if (row.phase == plan::Phase::cruise && options_.casKnots) {
      // The TAS --cas gives in the row's temperature, once known.
      knots = weather && (*weather)[i].kelvin
                  ? nav::trueAirspeed(*options_.casKnots, nav::pressureAtAltitude(row.endFeet),
                                      *(*weather)[i].kelvin)
                  : *options_.casKnots;
    }
    tas.push_back(knots.value_or(0));
  }
  return rowStarts(rows, winds, tas,
                   static_cast<double>(plan::minutesSinceEpoch(*options_.departure)));
}

text::Result<RowWeather> WindSampler::weatherOn(const std::vector<profile::RouteRow>& rows) {
  if (options_.windsFile.empty()) {
    RowWeather still;
    if (options_.departure) {
      still.starts = startsIn(rows, std::vector<profile::RowWind>(rows.size(), wind_), nullptr);
    }
    return still;
  }
  if (!sampled_ || !sameRows(rows, rows_)) {
    auto sampled = (*this)(rows);
    if (!sampled) return sampled.error();
  }
  return *sampled_;
}

std::vector<std::string> WindSampler::takeNotes() { return std::exchange(notes_, {}); }

text::Result<std::vector<TableColumn>> forecastColumns(
    const Options& options, const std::vector<profile::RouteRow>& rows,
    const std::vector<weather::LegWeather>& weather, std::vector<std::string>& tas) {
  const plan::SpeedUnit speed = plan::speedPer(options.unit);
  const double metresPerUnit = plan::metres(options.unit);
  constexpr double kCelsiusZero = 273.15;
  std::vector<std::string> from, wind, oat;
  for (std::size_t i = 0; i < weather.size(); ++i) {
    const weather::LegWeather& w = weather[i];
    from.push_back(numberCell(windFromDirection(w)));
    wind.push_back(numberCell(std::hypot(w.u, w.v) * 3600 / metresPerUnit));
    oat.push_back(w.kelvin ? numberCell(*w.kelvin - kCelsiusZero) : std::string());
    if (options.casKnots && rows[i].phase == plan::Phase::cruise) {
      if (!w.kelvin) {
        return text::Failure{options.windsFile +
                             ": --cas needs the forecast's temperatures, and the file holds none"};
      }
      const double knots =
          nav::trueAirspeed(*options.casKnots, nav::pressureAtAltitude(rows[i].endFeet), *w.kelvin);
      tas[i] = numberCell(knots * plan::metres(plan::DistanceUnit::nm) / metresPerUnit);
    }
  }
  using plan::Column;
  return std::vector<TableColumn>{
      {std::string(plan::columnName(Column::windFrom)), {}, from},
      {plan::columnName(Column::windSpeed, plan::suffix(speed)), {}, wind},
      {std::string(plan::columnName(Column::oat)), {}, oat}};
}

}  // namespace vantorel::legs
