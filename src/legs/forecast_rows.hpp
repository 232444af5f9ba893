// The forecast's weather on the table's rows: the winds the climb and
// descent are placed with, and the wind, temperature and TAS columns.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "legs/options.hpp"
#include "legs/row_times.hpp"
#include "legs/table_column.hpp"
#include "plan/instant.hpp"
#include "profile/climb_descent.hpp"
#include "text/diagnostics.hpp"
#include "weather/forecast.hpp"

namespace vantorel::legs {

// The weather a forecast gives each row, the validity time it was read
// at, and its notes.
struct RowWeather {
  std::vector<weather::LegWeather> rows;
  std::optional<plan::Instant> validity;
  std::vector<std::string> notes;  // the forecast's, naming the file
  // With --depart, the minute each row starts at, and the arrival.
  std::vector<double> starts = {};
};

// The rows' winds: the forecast's, at each row's altitude and, with
// --depart, at the time each part of it is flown; else the option's; else
// calm.  The forecast file is read once, for the first rows it is asked
// about.  It keeps the forecast's weather of the last rows
// it sampled, which the table's columns then take, and the first
// sampling's notes until they are taken.
class WindSampler {
 public:
  WindSampler(const Options& options, profile::RowWind wind, PhaseSpeeds speeds)
      : options_(options), wind_(wind), speeds_(speeds) {}

  // Each row's wind, or why there are none.
  text::Result<std::vector<profile::RowWind>> operator()(
      const std::vector<profile::RouteRow>& rows);

  // The forecast's weather on `rows` (none without --winds): the last
  // sampling's when it was of these rows, else sampled now.
  text::Result<RowWeather> weatherOn(const std::vector<profile::RouteRow>& rows);

  // Altitudes later rows will be flown at beside the first rows': the
  // fields' at the ends of the climb and descent.
  void alsoAt(std::vector<double> feet) { alsoFeet_ = std::move(feet); }

  // The first sampling's notes, once.
  std::vector<std::string> takeNotes();

 private:
  // The rows' starts from the departure, in `winds`, at each phase's TAS
  // (--cas's in the forecast's temperature, where `weather` gives it).
  std::vector<double> startsIn(const std::vector<profile::RouteRow>& rows,
                               const std::vector<profile::RowWind>& winds,
                               const std::vector<weather::LegWeather>* weather) const;

  const Options& options_;
  profile::RowWind wind_;
  PhaseSpeeds speeds_;
  std::optional<weather::ForecastPart> part_;  // the forecast file, once read
  std::optional<RowWeather> sampled_;
  std::vector<std::string> notes_;
  std::vector<profile::RouteRow> rows_;  // what sampled_ is of
  std::vector<double> alsoFeet_;
};

// The forecast's columns: each row's wind and temperature, and with --cas
// the TAS of the rows flown at the cruise speed, set in `tas`; or why
// there are none.
text::Result<std::vector<TableColumn>> forecastColumns(
    const Options& options, const std::vector<profile::RouteRow>& rows,
    const std::vector<weather::LegWeather>& weather, std::vector<std::string>& tas);

}  // namespace vantorel::legs
