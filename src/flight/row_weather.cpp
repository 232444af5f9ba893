/*
 * Gives rows their wind, air and times, and formats the forecast's columns. readForecastFor comes
 * first and reads the part of the forecast the flight needs; weatherOn and celsiusAt then sample
 * that part through source.forecast. Wind sets how long a row takes, and the time sets which wind
 * it meets, so with a start minute weatherOn alternates sampling and timing until the sample
 * minutes stop changing. Without a forecast the rows share the source's one wind.
 */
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
#include "values/units.hpp"

namespace vantorel::flight {

std::optional<double> departureMinute(const WeatherSource& source) {
  if (!source.request.departure) return std::nullopt;
  return static_cast<double>(values::minutesSinceEpoch(*source.request.departure));
}

std::vector<rows::RouteRow> timedIn(const WeatherSource& source, std::vector<rows::RouteRow> rows,
                                    double startMinute) {
  const WeatherRequest& asked = source.request;
  std::vector<double> tas;
  for (const rows::RouteRow& row : rows) {
    std::optional<double> knots = source.speeds.of(row.phase);
    // A calibrated airspeed replaces the cruise speed alone; climb and descent rows keep their
    // phase's. Until a row has a temperature, the calibrated figure itself stands in as its TAS,
    // which is enough for a first timing.
    if (row.phase == table::Phase::cruise && asked.casKnots) {
      // The TAS --cas gives in the row's temperature, once known.
      knots = row.air && row.air->kelvin ? tasOfCas(*asked.casKnots, row, *row.air->kelvin)
                                         : *asked.casKnots;
    }
    tas.push_back(knots.value_or(0));
  }
  return timedRows(std::move(rows), tas, startMinute);
}

namespace {

// Where a wind of u and v (m/s, east and north) blows from, in [0, 360);
// a calm blows from 0.
double windFromDirection(const weather::LegWeather& w) {
  double direction = 0;
  if (std::hypot(w.u, w.v) > 0) {
    // u and v point where the air goes, so both are negated to get where it comes from, and east
    // goes first to count clockwise from north. With u = 10 and v = 0 this gives -90, then 270: a
    // west wind.
    direction = std::atan2(-w.u, -w.v) * 180 / std::numbers::pi;
    if (direction < 0) direction += 360;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must read as 0.
    if (direction >= 360) direction = 0;
  }
  return direction;
}

// A request of the forecast with no samples yet, at --time's minute.
weather::ForecastRequest emptyRequest(const WeatherRequest& asked) {
  weather::ForecastRequest request{asked.windsFile, {}, std::nullopt, "--time", asked.path};
  // Without a time the minute stays empty.
  if (asked.time) request.minute = values::minutesSinceEpoch(*asked.time);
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
  // Metres per second to knots: 10 m/s is 36000 m in an hour, about 19.4 knots.
  const double knots = std::hypot(l.u, l.v) * 3600 / nav::kMetresPerNauticalMile;
  // The row holds the direction the wind blows toward, the reverse of what windFromDirection
  // gives.
  return {nav::windTowardFrom(static_cast<float>(windFromDirection(l))), static_cast<float>(knots)};
}

// Sets each sample point's time, from the timed rows'.
void setMinutes(weather::ForecastRequest& request, const std::vector<rows::RouteRow>& timed) {
  // Leg i of the request belongs to row i, and the rows must have been timed, as their minutes are
  // read unchecked.
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    weather::LegSamples& leg = request.legs[i];
    // n sample points bound n - 1 parts, so each point gets one minute.
    leg.minutes = sampleMinutes(*timed[i].startMinute, *timed[i].endMinute, leg.points.size() - 1);
  }
}

// Minutes are whole numbers, so exact equality is a usable sign that the timing has settled.
bool sameMinutes(const weather::ForecastRequest& a, const weather::ForecastRequest& b) {
  return std::equal(a.legs.begin(), a.legs.end(), b.legs.begin(), b.legs.end(),
                    [](const auto& x, const auto& y) { return x.minutes == y.minutes; });
}

// The most rounds of timing the rows in their winds: each round moves the
// times by less than the last, and they settle to the minute in a few.
constexpr int kMostTimingRounds = 20;

// The rows in the source's one wind, with no forecast's air on them.
std::vector<rows::RouteRow> inOneWind(const WeatherSource& source,
                                      std::vector<rows::RouteRow> rows) {
  for (rows::RouteRow& row : rows) {
    row.wind = source.wind;
    // Clearing the air makes timedIn fall back to the calibrated airspeed instead of a temperature
    // left from earlier.
    row.air = std::nullopt;
  }
  return rows;
}

// What the forecast is asked for the rows, timed in still air from
// `startMinute`, with --depart.
weather::ForecastRequest stillAirRequest(const WeatherSource& source,
                                         std::vector<rows::RouteRow> rows,
                                         std::optional<double> startMinute) {
  // Built before the rows are moved from below. Without a start minute, the legs' minutes stay as
  // legSamples made them.
  weather::ForecastRequest request = requestFor(source.request, rows);
  if (startMinute) {
    setMinutes(request, timedIn(source, inOneWind(source, std::move(rows)), *startMinute));
  }
  return request;
}

}  // namespace

text::Result<ForecastRead> readForecastFor(const WeatherSource& source,
                                           const std::vector<rows::RouteRow>& legs,
                                           std::vector<double> alsoFeet) {
  if (source.request.windsFile.empty()) return ForecastRead{};
  weather::ForecastRequest request = stillAirRequest(source, legs, departureMinute(source));
  request.alsoFeet = std::move(alsoFeet);
  ForecastRead forecast;
  // The bare file name, without its folders; a fetched forecast replaces it with its own name.
  forecast.name = std::filesystem::path(source.request.windsFile).filename().string();
  // The fetched files, kept until they are read.
  std::optional<FetchedForecast> fetched;
  if (source.request.windsFile == kGfsWinds) {
    auto got =
        fetchGfs(source.request.gfs, source.request.reader, request, source.request.nowMinute);
    if (!got) return got.error();
    fetched = *std::move(got);
    // From here the request reads the fetched file, not the word given as the option's value.
    request.file = fetched->file;
    forecast.notes = std::move(fetched->notes);
    forecast.name = std::move(fetched->name);
  }
  auto read = weather::readForecastPartIsolated(source.request.reader, request);
  if (!read) return read.error();
  forecast.part = *std::move(read);
  return forecast;
}

text::Result<FlownRows> weatherOn(const WeatherSource& source, std::vector<rows::RouteRow> rows,
                                  std::optional<double> startMinute) {
  const WeatherRequest& asked = source.request;
  // One wind does not change with time, so a single timing is enough.
  if (!source.forecast) {
    rows = inOneWind(source, std::move(rows));
    if (startMinute) rows = timedIn(source, std::move(rows), *startMinute);
    return FlownRows{std::move(rows), std::nullopt, {}};
  }
  // Takes a copy of the rows; the originals are filled with weather below.
  weather::ForecastRequest request = stillAirRequest(source, rows, startMinute);
  for (int round = 1;; ++round) {
    auto read = weather::weatherAlong(*source.forecast, request);
    if (!read) return read.error();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Both air and wind are set before timing, because timedIn takes the cruise TAS from the one
      // and timedRows the groundspeed from the other.
      rows[i].air = read->legs[i];
      rows[i].wind = rowWind(read->legs[i]);
    }
    if (startMinute) {
      // Timed first in still air, then in each round's winds until the
      // sample points' minutes no longer move.
      rows = timedIn(source, std::move(rows), *startMinute);
      // Kept apart from the request just sampled so that the two sets of minutes can be compared.
      weather::ForecastRequest timed = request;
      setMinutes(timed, rows);
      // When they match, the weather on the rows was drawn for the very minutes they are now flown
      // at. After round 20 the rows go out with the last timing, settled or not. Without a start
      // minute the loop ends after one sampling.
      if (!sameMinutes(timed, request) && round < kMostTimingRounds) {
        request = std::move(timed);
        continue;
      }
    }
    FlownRows flown{std::move(rows), values::instantAt(read->minute), {}};
    // Notes are taken from the last reading alone, so earlier rounds do not repeat them.
    for (const std::string& note : read->notes)
      flown.notes.push_back(asked.windsFile + ": " + note);
    return flown;
  }
}

double minutesFlown(const WeatherSource& source, const std::vector<rows::RouteRow>& rows) {
  // Guards the front and back calls below.
  if (rows.empty()) return 0;
  if (rows.front().startMinute && rows.back().endMinute) {
    return *rows.back().endMinute - *rows.front().startMinute;
  }
  // The result is a difference, so any start would do; the winds already on the rows are used.
  const std::vector<rows::RouteRow> timed = timedIn(source, rows, 0);
  return *timed.back().endMinute - *timed.front().startMinute;
}

std::optional<double> celsiusAt(const WeatherSource& source, nav::GeoPoint place,
                                double pressureFeet, std::optional<double> minute) {
  if (!source.forecast) return std::nullopt;
  weather::ForecastRequest request = emptyRequest(source.request);
  weather::LegSamples samples{{place}, {1.0}, {pressureFeet}};
  // Left unset, the sample falls back on the request's own minute.
  if (minute) samples.minutes = {std::llround(*minute)};
  request.legs.push_back(std::move(samples));
  auto read = weather::weatherAlong(*source.forecast, request);
  // A failed reading gives an empty result, not an error, just as a missing temperature does.
  if (!read || !read->legs.front().kelvin) return std::nullopt;
  return *read->legs.front().kelvin - weather::kKelvinAtZeroCelsius;
}

double tasOfCas(double casKnots, const rows::RouteRow& row, double kelvin) {
  return nav::trueAirspeed(casKnots, nav::pressureAtAltitude(row.endFeet), kelvin);
}

text::Result<ForecastColumns> forecastColumns(const WeatherRequest& asked,
                                              const std::vector<rows::RouteRow>& rows) {
  const values::SpeedUnit speed = values::speedPer(asked.unit);
  const double metresPerUnit = values::metres(asked.unit);
  // tas starts with an empty cell per row, so rows not flown in cruise stay blank; the other three
  // grow as rows with air are met. weatherOn puts air on all its rows or on none.
  std::vector<std::string> from, wind, oat, tas(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].air) continue;
    const weather::LegWeather& w = *rows[i].air;
    from.push_back(numberCell(windFromDirection(w)));
    // Metres per second to units per hour: with kilometres, 10 m/s becomes 36.
    wind.push_back(numberCell(std::hypot(w.u, w.v) * 3600 / metresPerUnit));
    // A missing temperature still adds an empty cell, which keeps the column in line with the
    // wind's.
    oat.push_back(w.kelvin ? numberCell(*w.kelvin - weather::kKelvinAtZeroCelsius) : std::string());
    if (asked.casKnots && rows[i].phase == table::Phase::cruise) {
      // A missing temperature is a failure just where a cruise TAS depends on it.
      if (!w.kelvin) {
        return text::Failure{asked.windsFile +
                             ": --cas needs the forecast's temperatures, and the file holds none"};
      }
      const double knots = tasOfCas(*asked.casKnots, rows[i], *w.kelvin);
      // Knots to the table's unit: 100 knots become 185.2 km/h.
      tas[i] = numberCell(knots * nav::kMetresPerNauticalMile / metresPerUnit);
    }
  }
  using table::Column;
  return ForecastColumns{{{std::string(table::columnName(Column::windFrom)), {}, from},
                          {table::columnName(Column::windSpeed, values::suffix(speed)), {}, wind},
                          {std::string(table::columnName(Column::oat)), {}, oat}},
                         std::move(tas)};
}

}  // namespace vantorel::flight
