// The leg table: a CSV whose header names its columns, one leg a row, and
// the options that set a value for every leg.
//
//   name        the leg's name (optional)
//   alt         planned altitude, feet (optional, carried through)
//   oat         outside air temperature, degrees C (optional, carried through)
//   tc          true course, degrees, 0 to 360
//   dist        distance, any unit, 0 or more; dist_nm, dist_km or dist_sm
//               state the unit
//   tas         true air speed, above 0                  (or an override)
//   wind_from   where the wind blows from, degrees true } one of the two,
//   wind_to     where the air moves toward, degrees true }  or an override
//   wind_speed  the wind's speed, 0 or more              (or an override)
//   var         magnetic variation, east positive: 4E, 3.5W, -2 (optional)
//   dev         compass deviation, written as var (optional)
//   fuel_rate   fuel per hour, 0 or more (optional)
//   notes       free text (optional, carried through)
//
// Other columns (a frequency, a minimum altitude) are carried through as
// text; a name within an edit or two of a known one is taken for a typo
// and refused.  A table that is not UTF-8 is read as Windows-1252, the
// code page spreadsheets save in.
//
// Speeds are in the distance's unit per hour; tas and wind_speed may state
// their own (tas_kt, wind_speed_kmh, ...) when dist states its unit, and
// are then converted to it.  The separator is a comma, a semicolon or a
// tab; in a table separated by semicolons or tabs a number may have a
// decimal comma.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/csv.hpp"
#include "plan/instant.hpp"
#include "plan/units.hpp"
#include "plan/values.hpp"
#include "text/diagnostics.hpp"
#include "text/result.hpp"
#include "text/streams.hpp"

namespace vantorel::plan {

enum class Column {
  name,
  alt,
  oat,
  tc,
  dist,
  tas,
  windFrom,
  windTo,
  windSpeed,
  var,
  dev,
  fuelRate,
  notes,
  from,
  phase,
  startUtc
};
inline constexpr std::array<std::string_view, 16> kColumnNames = {
    "name",       "alt", "oat", "tc",        "dist",  "tas",  "wind_from", "wind_to",
    "wind_speed", "var", "dev", "fuel_rate", "notes", "from", "phase",     "start_utc"};
constexpr std::string_view columnName(Column c) {
  return kColumnNames[static_cast<std::size_t>(c)];
}
// A column's name with the unit it states: "dist_nm", "tas_kt".
inline std::string columnName(Column c, std::string_view unit) {
  return std::string(columnName(c)).append("_").append(unit);
}

// Which part of the flight a row is, in the phase column.
enum class Phase { climb, cruise, descent };
inline constexpr std::array<std::string_view, 3> kPhaseNames = {"climb", "cruise", "descent"};
constexpr std::string_view phaseName(Phase phase) {
  return kPhaseNames[static_cast<std::size_t>(phase)];
}
// The phase a cell names; empty when it names none.
std::optional<Phase> phaseNamed(std::string_view cell);

// Values the command line sets for every leg: each wins over the table's
// column, and stands for a column the table lacks.  At most one of windFrom
// and windTo, which sets the wind's direction and speed, and neither on a
// table with a phase column (its top of climb and descent were placed for
// its own winds).  A climb or descent row keeps its own tas and fuel rate,
// taking the options' only where it has none.
struct LegOverrides {
  std::optional<Speed> tas;
  std::optional<Wind> windFrom;
  std::optional<Wind> windTo;
  std::optional<float> variation;
  std::optional<float> deviation;
  std::optional<float> fuelRate;
};

// One row of the table with every default applied, speeds in the
// distance's unit per hour.
struct PlannedLeg {
  // A cruise row, or one of a table without phases: what-if figures set
  // these only.
  bool cruise() const { return !phase || *phase == Phase::cruise; }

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
  std::optional<Phase> phase;        // empty when the table has none
  // When the row starts, UTC, where the table says (vantorel-legs --depart).
  std::optional<Instant> start = {};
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
  // Whether the header was missing because the table is empty.
  bool empty() const { return empty_; }

  // How the table gives the wind, once the header is read: the wind_from
  // or wind_to column, else empty (an override gives it).
  std::optional<Column> windColumn() const;
  // Whether the table has the column, once the header is read.
  bool has(Column column) const { return at(column).has_value(); }
  // The distance's unit, once the header is read.
  DistanceUnit distanceUnit() const { return distanceUnit_; }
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
  std::optional<PlannedLeg> read();
  // A row's cells read as values, each checked, empty where blank.
  struct RowFigures {
    std::optional<Phase> phase;
    std::optional<Instant> start;
    std::optional<float> altitude, temperature, course, distance, tas, from, to, windSpeed,
        variation, deviation, fuelRate;
  };
  std::optional<RowFigures> figuresOf(const CsvRecord& row);
  // The leg a row's figures give, with the overrides over them.
  std::optional<PlannedLeg> legOf(const CsvRecord& row, const RowFigures& figures);
  bool readColumns(CsvRecord& header);
  bool toText(CsvRecord& record);
  bool checkUnits(std::size_t line);
  std::string windSources() const;  // "--wind-from or --wind-to"
  std::optional<float> cell(const CsvRecord& row, Column column, bool& failed);
  std::string text(const CsvRecord& row, Column column) const;
  std::vector<std::string> carriedCells(const CsvRecord& row) const;
  bool checkUnnamed(const CsvRecord& row);
  std::nullopt_t fail(std::size_t line, std::string message, int status = text::kFailed);

  CsvReader csv_;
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
  DistanceUnit distanceUnit_ = DistanceUnit::none;
  SpeedUnit tasUnit_ = SpeedUnit::none;
  SpeedUnit windSpeedUnit_ = SpeedUnit::none;
  bool decimalComma_ = false;
  std::optional<text::Failure> error_;
};

}  // namespace vantorel::plan
