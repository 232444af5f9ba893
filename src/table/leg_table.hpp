// The leg table's reader: a CSV whose header names its columns (see
// leg_columns.hpp), one leg a row, and the options that set a value for
// every leg.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/csv.hpp"
#include "table/leg_columns.hpp"
#include "text/diagnostics.hpp"
#include "text/result.hpp"
#include "text/streams.hpp"
#include "values/from_text.hpp"
#include "values/instant.hpp"
#include "values/units.hpp"

namespace vantorel::table {

// Values the command line sets for every leg: each wins over the table's
// column, and stands for a column the table lacks.  At most one of windFrom
// and windTo, which sets the wind's direction and speed, and neither on a
// table with a phase column (its top of climb and descent were placed for
// its own winds).  A climb or descent row keeps its own tas and fuel rate,
// taking the options' only where it has none.
struct LegOverrides {
  std::optional<values::Speed> tas;
  std::optional<values::Wind> windFrom;
  std::optional<values::Wind> windTo;
  std::optional<float> variation;
  std::optional<float> deviation;
  std::optional<float> fuelRate;
};

// One row of the table with every default applied, speeds in the
// distance's unit per hour.
struct PlannedLeg {
  // A cruise row of the route, or one of a table without phases: what-if
  // figures set these only.
  bool cruise() const { return !alternate && (!phase || *phase == Phase::cruise); }

  std::size_t line;  // where the row starts in the table
  std::string name;
  std::optional<float> altitude;     // feet
  std::optional<float> temperature;  // degrees C
  float course;
  float distance;
  float cruisingSpeed;
  float windFrom;    // where the wind blows from, whichever way it was given
  float windToward;  // the bearing the air moves toward
  float windSpeed;
  std::optional<float> variation;
  std::optional<float> deviation;
  std::optional<float> fuelRate;
  std::string notes;
  std::vector<std::string> carried;  // the cells of the other columns, in order
  std::string from;                  // the name of the point the leg starts at
  std::optional<Phase> phase;        // empty when the table has none, or an alternate's
  // When the row starts, UTC, where the table says (vantorel-legs --depart).
  std::optional<values::Instant> start = {};
  std::string forecast = {};  // the forecast its wind came from, where the table says
  // The least height of its planned path above the terrain under its
  // track, feet, where the table says; below 0 it meets the terrain.
  std::optional<float> clearance = {};
  // The planned altitude where it starts, feet, where the table says; and
  // the highest terrain beside each equal piece of it, as the table writes
  // it (read by the profile picture).
  std::optional<float> startAltitude = {};
  std::string terrainProfile = {};
  std::string daylight = {};         // at the ends of the flight, where the table says
  std::string densityAltitude = {};  // likewise
  // A row of an alternate's legs (phase "alternate"), after the route's.
  bool alternate = false;
};

// How the reader's messages name where the overrides come from: "no
// column "tas" and no <tas>".
struct DefaultSources {
  std::string_view tas;
  std::string_view windFrom;
  std::string_view windTo;
};

class LegTableReader {
 public:
  LegTableReader(text::InputSource& source, const LegOverrides& overrides,
                 const DefaultSources& sources)
      : csv_(source), overrides_(overrides), sources_(sources) {}

  // Reads and checks the header, or says why the table cannot be read
  // (a failure of the command line's with status 2).  next() calls it when
  // it has not been called.
  text::Result<void> readHeader();
  // The next leg, or none at the end of the table; or why the table stops
  // (an input that cannot be read said in the error's own text, at line
  // 0), which every later call gives again.
  text::Result<std::optional<PlannedLeg>> next();
  // The same into `leg`, whose room is kept from one row to the next: true
  // when a row was read, false at the end of the table.
  text::Result<bool> next(PlannedLeg& leg);
  // Whether the header was missing because the table is empty.
  bool empty() const { return empty_; }

  // How the table gives the wind, once the header is read: the wind_from
  // or wind_to column, else empty (an override gives it).
  std::optional<Column> windColumn() const;
  // Whether the table has the column, once the header is read.
  bool has(Column column) const { return at(column).has_value(); }
  // The distance's unit, once the header is read.
  values::DistanceUnit distanceUnit() const { return distanceUnit_; }
  // The names of the columns carried through, once the header is read.
  const std::vector<std::string>& carriedNames() const { return carriedNames_; }
  // A note for the user the reading has given since the last call ("read
  // as Windows-1252"), each only once; empty when there is none.
  std::optional<std::string> takeNote();

 private:
  const std::optional<std::size_t>& at(Column c) const {
    return index_[static_cast<std::size_t>(c)];
  }
  bool checkHeader();
  bool read(PlannedLeg& leg);
  // A row's cells read as values, each checked, empty where blank.
  struct RowFigures {
    std::optional<Phase> phase;
    bool alternate = false;
    std::optional<values::Instant> start;
    std::optional<float> altitude, temperature, course, distance, tas, from, to, windSpeed,
        variation, deviation, fuelRate, clearance, startAltitude;
  };
  std::optional<RowFigures> figuresOf(const CsvRecord& row);
  // A figure's column in the table, and where its value goes: the
  // header's columns of figures, in the order a row's are checked.
  struct FigureColumn {
    Column column;
    std::optional<float> RowFigures::*figure;
  };
  void listFigureColumns();
  // Where a row's wind blows from and toward, an override's over the
  // row's; empty where neither gives it.
  struct WindBearings {
    float from, toward;
  };
  std::optional<WindBearings> windBearings(const RowFigures& figures) const;
  // The leg a row's figures give, with the overrides over them.
  bool legOf(const CsvRecord& row, const RowFigures& figures, PlannedLeg& leg);
  // Sets `to` to textOf(row, column).
  void setText(std::string& to, const CsvRecord& row, Column column) const;
  bool readColumns(CsvRecord& header);
  bool toText(CsvRecord& record);
  bool checkUnits(std::size_t line);
  std::string windSources() const;  // "--wind-from or --wind-to"
  // Reads a present column's figure; false, having failed, where it is wrong.
  bool readFigure(const CsvRecord& row, Column column, std::optional<float>& figure);
  // A column's text, trimmed, or empty where there is none.
  std::string_view textOf(const CsvRecord& row, Column column) const;
  bool checkUnnamed(const CsvRecord& row);
  std::nullopt_t fail(std::size_t line, std::string message, int status = text::kFailed);

  CsvReader csv_;
  CsvRecord row_{};                          // the row being read, its room kept from row to row
  std::vector<FigureColumn> figureColumns_;  // listed once the header is read
  LegOverrides overrides_;
  DefaultSources sources_;
  bool headerRead_ = false;
  std::array<std::optional<std::size_t>, kColumnNames.size()> index_{};
  std::vector<std::string> headerNames_;  // as the header gives them, trimmed
  std::vector<std::size_t> unnamed_;      // columns whose header cell is empty
  std::vector<std::size_t> carried_;      // columns the log does not know
  std::vector<std::string> carriedNames_;
  std::vector<std::string> notes_;  // not yet taken
  bool windows1252_ = false;
  bool empty_ = false;
  std::size_t columns_ = 0;
  values::DistanceUnit distanceUnit_ = values::DistanceUnit::none;
  values::SpeedUnit tasUnit_ = values::SpeedUnit::none;
  values::SpeedUnit windSpeedUnit_ = values::SpeedUnit::none;
  bool decimalComma_ = false;
  std::optional<text::Failure> error_;
};

}  // namespace vantorel::table
