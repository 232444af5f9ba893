// The weather on the table's rows: the part of the forecast the flight
// needs, read once before any row is sampled, and each row's wind,
// temperature and time drawn from it by a pure function of the rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flight/fetched_forecast.hpp"
#include "flight/row_times.hpp"
#include "flight/table_column.hpp"
#include "rows/route_row.hpp"
#include "text/result.hpp"
#include "values/instant.hpp"
#include "weather/forecast.hpp"

namespace vantorel::flight {

// What the weather is asked of: --winds' file (none when empty), read at
// --time's minute, else each row's with a --depart; --cas, converted to
// knots, giving each cruise row's TAS in its temperature; the rows' path
// and the distances' unit.
struct WeatherRequest {
  std::string windsFile;
  std::optional<values::Instant> time, departure;
  std::optional<double> casKnots;
  nav::LegPath path;
  values::DistanceUnit unit;
  // --winds gfs: where the model's files come from, and the time the
  // newest run is sought from (UTC, minutes since 1970).
  GfsSource gfs = {};
  std::int64_t nowMinute = 0;
  // The forecast's reader, the program that reads GRIB files apart.
  std::string reader = {};
};

// The --winds value that fetches the model in place of naming a file.
inline constexpr std::string_view kGfsWinds = "gfs";

// What the rows' weather is drawn from: the forecast's part (none without
// --winds), else the options' one wind (calm when none); and, with
// --depart, what times the rows.  Made once the forecast is read, and
// then only sampled.
struct WeatherSource {
  WeatherRequest request;
  rows::RowWind wind;
  PhaseSpeeds speeds;
  std::optional<weather::ForecastPart> forecast = std::nullopt;
};

// With --depart, the minute the flight departs at (UTC, since 1970);
// empty without.
std::optional<double> departureMinute(const WeatherSource& source);

// The part of --winds' file that rows along `legs`, at their altitudes or
// at `alsoFeet` (the fields' at the ends of a climb and descent, the
// steps'), at any time the flight can take, can need; none without
// --winds.  Read in a child process; `source` holds no forecast yet.
// --winds gfs first fetches the files (fetchGfs), and notes the run used.
// `name` is how the table names the forecast: "GFS 2026-07-14 12Z
// f002-f005", or the file's name.
struct ForecastRead {
  std::optional<weather::ForecastPart> part;
  std::vector<std::string> notes;
  std::string name = {};
};
text::Result<ForecastRead> readForecastFor(const WeatherSource& source,
                                           const std::vector<rows::RouteRow>& legs,
                                           std::vector<double> alsoFeet);

// Rows in their weather, each with its wind, the forecast's air on it and
// with --depart its times; the validity time the forecast was read at
// (empty without one); and the notes of how they were flown, naming the
// forecast's file or the route.
struct FlownRows {
  std::vector<rows::RouteRow> rows;
  std::optional<values::Instant> validity;
  std::vector<std::string> notes;
};

// The rows timed one after another from `startMinute`, each at its phase's
// TAS (for a cruise with --cas, the TAS in the row's own temperature,
// where its air gives one) in its own wind.
std::vector<rows::RouteRow> timedIn(const WeatherSource& source, std::vector<rows::RouteRow> rows,
                                    double startMinute);

// The rows in their weather: the forecast's, at each row's altitude and,
// with --depart, at the time each part of it is flown from `startMinute`
// (timed again in each round's winds until the minutes settle); else the
// source's one wind.  `startMinute` is given with --depart alone: the
// departure, or for an alternate the arrival at the destination.  Or why
// the forecast cannot give it.
text::Result<FlownRows> weatherOn(const WeatherSource& source, std::vector<rows::RouteRow> rows,
                                  std::optional<double> startMinute);

// The minutes the rows take, end to end, in their winds: their own times
// with --depart, else the rows timed from 0 as --depart would time them.
double minutesFlown(const WeatherSource& source, const std::vector<rows::RouteRow>& rows);

// The forecast's temperature (degrees C) at one place and pressure
// altitude (feet), at `minute` (UTC, since 1970) or else --time's; empty
// without a forecast or where it gives none.
std::optional<double> celsiusAt(const WeatherSource& source, nav::GeoPoint place,
                                double pressureFeet, std::optional<double> minute);

// The TAS (knots) a calibrated airspeed of `casKnots` gives on `row`, at
// its end's altitude taken as a pressure altitude, in `kelvin`.
double tasOfCas(double casKnots, const rows::RouteRow& row, double kelvin);

// The forecast's columns: each row's wind and temperature (from its air),
// and with --cas the TAS of each row flown at the cruise speed (empty for
// the others).
struct ForecastColumns {
  std::vector<TableColumn> columns;
  std::vector<std::string> tas;
};
text::Result<ForecastColumns> forecastColumns(const WeatherRequest& request,
                                              const std::vector<rows::RouteRow>& rows);

}  // namespace vantorel::flight
