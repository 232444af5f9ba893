#include "legs/forecast_rows.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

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
text::Outcome<RowWeather> rowWeather(const Options& options, const weather::ForecastPart& part,
                                     const weather::ForecastRequest& request) {
  auto read = weather::weatherAlong(part, request);
  if (const auto* failure = std::get_if<text::Failure>(&read)) return *failure;
  weather::Forecast& forecast = std::get<weather::Forecast>(read);
  std::vector<std::string> notes;
  for (const std::string& note : forecast.notes) notes.push_back(options.windsFile + ": " + note);
  return RowWeather{std::move(forecast.legs), plan::instantAt(forecast.minute), std::move(notes)};
}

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

text::Outcome<std::vector<profile::RowWind>> WindSampler::operator()(
    const std::vector<profile::RouteRow>& rows) {
  if (options_.windsFile.empty()) return std::vector<profile::RowWind>(rows.size(), wind_);
  weather::ForecastRequest request = requestFor(options_, rows);
  request.alsoFeet = alsoFeet_;
  if (!part_) {
    // The file is read once, for the first rows: later rows lie along the
    // same legs, at the same altitudes and times.
    auto read = weather::readForecastPartIsolated(request);
    if (const auto* failure = std::get_if<text::Failure>(&read)) return *failure;
    part_ = std::get<weather::ForecastPart>(std::move(read));
  }
  auto sampled = rowWeather(options_, *part_, request);
  if (const auto* failure = std::get_if<text::Failure>(&sampled)) return *failure;
  if (!sampled_) notes_ = std::get<RowWeather>(sampled).notes;
  sampled_ = std::get<RowWeather>(std::move(sampled));
  rows_ = rows;
  std::vector<profile::RowWind> winds;
  for (const weather::LegWeather& l : sampled_->rows) {
    const double knots = std::hypot(l.u, l.v) * 3600 / plan::metres(plan::DistanceUnit::nm);
    winds.push_back(
        {nav::windTowardFrom(static_cast<float>(windFromDirection(l))), static_cast<float>(knots)});
  }
  return winds;
}

text::Outcome<RowWeather> WindSampler::weatherOn(const std::vector<profile::RouteRow>& rows) {
  if (options_.windsFile.empty()) return RowWeather{};
  if (!sampled_ || !sameRows(rows, rows_)) {
    auto sampled = (*this)(rows);
    if (const auto* failure = std::get_if<text::Failure>(&sampled)) return *failure;
  }
  return *sampled_;
}

std::vector<std::string> WindSampler::takeNotes() { return std::exchange(notes_, {}); }

text::Outcome<std::vector<TableColumn>> forecastColumns(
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
