#include "flight/row_weather.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <utility>

#include "flight/row_times.hpp"
#include "nav/atmosphere.hpp"
#include "nav/leg_figures.hpp"
#include "table/leg_columns.hpp"
#include "table/units.hpp"

namespace vantorel::flight {
std::vector<double> startsFrom(const WeatherSource& source, const std::vector<rows::RouteRow>& rows,
                               const std::vector<rows::RowWind>& winds,
                               const std::vector<weather::LegWeather>* weather,
                               double departureMinute) {
  const WeatherRequest& asked = source.request;
  std::vector<double> tas;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const rows::RouteRow& row = rows[i];
    std::optional<double> knots = source.speeds.of(row.phase);
    if (row.phase == table::Phase::cruise && asked.casKnots) {
      // The TAS --cas gives in the row's temperature, once known.
      knots = weather && (*weather)[i].kelvin
                  ? tasOfCas(*asked.casKnots, row, *(*weather)[i].kelvin)
                  : *asked.casKnots;
    }
    tas.push_back(knots.value_or(0));
  }
  return rowStarts(rows, winds, tas, departureMinute);
}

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

// A request of the forecast with no samples yet, at --time's minute.
weather::ForecastRequest emptyRequest(const WeatherRequest& asked) {
  weather::ForecastRequest request{asked.windsFile, {}, std::nullopt, "--time", asked.path};
  if (asked.time) request.minute = table::minutesSinceEpoch(*asked.time);
  return request;
}

// What the forecast is asked for the rows: each one's samples, its
// altitude going from the row's start to its end.
weather::ForecastRequest requestFor(const WeatherRequest& asked,
                                    const std::vector<rows::RouteRow>& rows) {
  weather::ForecastRequest request = emptyRequest(asked);
  for (const rows::RouteRow& row : rows) {
    request.legs.push_back(weather::legSamples(row.start, row.end, asked.path, row.metres,
                                               row.startFeet, row.endFeet));
  }
  return request;
}

// The wind a triangle takes from a forecast's u and v.
rows::RowWind rowWind(const weather::LegWeather& l) {
  const double knots = std::hypot(l.u, l.v) * 3600 / nav::kMetresPerNauticalMile;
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

// The rows' starts from the departure, in `winds`, at each phase's TAS
// (--cas's in the forecast's temperature, where `weather` gives it).
std::vector<double> startsIn(const WeatherSource& source, const std::vector<rows::RouteRow>& rows,
                             const std::vector<rows::RowWind>& winds,
                             const std::vector<weather::LegWeather>* weather) {
  return startsFrom(source, rows, winds, weather,
                    source.startMinute
                        ? *source.startMinute
                        : static_cast<double>(table::minutesSinceEpoch(*source.request.departure)));
}

// What the forecast is asked for the rows, timed in still air with
// --depart.
weather::ForecastRequest stillAirRequest(const WeatherSource& source,
                                         const std::vector<rows::RouteRow>& rows) {
  weather::ForecastRequest request = requestFor(source.request, rows);
  if (source.request.departure) {
    setMinutes(request, startsIn(source, rows, std::vector<rows::RowWind>(rows.size(), source.wind),
                                 nullptr));
  }
  return request;
}

}  // namespace

text::Result<ForecastRead> readForecastFor(const WeatherSource& source,
                                           const std::vector<rows::RouteRow>& legs,
                                           std::vector<double> alsoFeet) {
  if (source.request.windsFile.empty()) return ForecastRead{};
  weather::ForecastRequest request = stillAirRequest(source, legs);
  request.alsoFeet = std::move(alsoFeet);
  ForecastRead forecast;
  forecast.name = std::filesystem::path(source.request.windsFile).filename().string();
  // The fetched files, kept until they are read.
  std::optional<FetchedForecast> fetched;
  if (source.request.windsFile == kGfsWinds) {
    auto got = fetchGfs(source.request.gfs, request, source.request.nowMinute);
    if (!got) return got.error();
    fetched = *std::move(got);
    request.file = fetched->file;
    forecast.notes = std::move(fetched->notes);
    forecast.name = std::move(fetched->name);
  }
  auto read = weather::readForecastPartIsolated(request);
  if (!read) return read.error();
  forecast.part = *std::move(read);
  return forecast;
}

text::Result<RowWeather> weatherOn(const WeatherSource& source,
                                   const std::vector<rows::RouteRow>& rows) {
  const WeatherRequest& asked = source.request;
  if (!source.forecast) {
    RowWeather still{std::vector<rows::RowWind>(rows.size(), source.wind), {}, {}, {}, {}};
    if (asked.departure) still.starts = startsIn(source, rows, still.winds, nullptr);
    return still;
  }
  weather::ForecastRequest request = stillAirRequest(source, rows);
  for (int round = 1;; ++round) {
    auto read = weather::weatherAlong(*source.forecast, request);
    if (!read) return read.error();
    RowWeather weather{{}, std::move(read->legs), table::instantAt(read->minute), {}, {}};
    for (const std::string& note : read->notes)
      weather.notes.push_back(asked.windsFile + ": " + note);
    for (const weather::LegWeather& l : weather.rows) weather.winds.push_back(rowWind(l));
    if (asked.departure) {
      // Timed first in still air, then in each round's winds until the
      // sample points' minutes no longer move.
      std::vector<double> next = startsIn(source, rows, weather.winds, &weather.rows);
      weather::ForecastRequest timed = request;
      setMinutes(timed, next);
      if (!sameMinutes(timed, request) && round < kMostTimingRounds) {
        request = std::move(timed);
        continue;
      }
      weather.starts = std::move(next);
    }
    return weather;
  }
}

std::optional<double> celsiusAt(const WeatherSource& source, nav::GeoPoint place,
                                double pressureFeet, std::optional<double> minute) {
  if (!source.forecast) return std::nullopt;
  weather::ForecastRequest request = emptyRequest(source.request);
  weather::LegSamples samples{{place}, {1.0}, {pressureFeet}};
  if (minute) samples.minutes = {std::llround(*minute)};
  request.legs.push_back(std::move(samples));
  auto read = weather::weatherAlong(*source.forecast, request);
  if (!read || !read->legs.front().kelvin) return std::nullopt;
  return *read->legs.front().kelvin - weather::kKelvinAtZeroCelsius;
}

double tasOfCas(double casKnots, const rows::RouteRow& row, double kelvin) {
  return nav::trueAirspeed(casKnots, nav::pressureAtAltitude(row.endFeet), kelvin);
}

text::Result<ForecastColumns> forecastColumns(const WeatherRequest& asked,
                                              const std::vector<rows::RouteRow>& rows,
                                              const std::vector<weather::LegWeather>& weather) {
  const table::SpeedUnit speed = table::speedPer(asked.unit);
  const double metresPerUnit = table::metres(asked.unit);
  std::vector<std::string> from, wind, oat, tas(rows.size());
  for (std::size_t i = 0; i < weather.size(); ++i) {
    const weather::LegWeather& w = weather[i];
    from.push_back(numberCell(windFromDirection(w)));
    wind.push_back(numberCell(std::hypot(w.u, w.v) * 3600 / metresPerUnit));
    oat.push_back(w.kelvin ? numberCell(*w.kelvin - weather::kKelvinAtZeroCelsius) : std::string());
    if (asked.casKnots && rows[i].phase == table::Phase::cruise) {
      if (!w.kelvin) {
        return text::Failure{asked.windsFile +
                             ": --cas needs the forecast's temperatures, and the file holds none"};
      }
      const double knots = tasOfCas(*asked.casKnots, rows[i], *w.kelvin);
      tas[i] = numberCell(knots * nav::kMetresPerNauticalMile / metresPerUnit);
    }
  }
  using table::Column;
  return ForecastColumns{{{std::string(table::columnName(Column::windFrom)), {}, from},
                          {table::columnName(Column::windSpeed, table::suffix(speed)), {}, wind},
                          {std::string(table::columnName(Column::oat)), {}, oat}},
                         std::move(tas)};
}

}  // namespace vantorel::flight
