// The leg table: a CSV whose header names its columns, one leg a row, and
// the options that fill what the table leaves empty.
//
//   name        the leg's name (optional)
//   tc          true course, degrees
//   dist        distance, any unit
//   tas         true air speed, that unit per hour        (or a default)
//   wind_from   where the wind blows from, degrees true } one of the two,
//   wind_to     where the air moves toward, degrees true }  or a default
//   wind_speed  the wind's speed                          (or a default)
//   var         magnetic variation, east positive: 4E, 3.5W, -2 (optional)
//   fuel_rate   fuel per hour (optional)
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "plan/csv.hpp"
#include "plan/values.hpp"
#include "text/streams.hpp"

namespace vantorel::plan {

enum class Column { name, tc, dist, tas, windFrom, windTo, windSpeed, var, fuelRate };
inline constexpr std::array<std::string_view, 9> kColumnNames = {
    "name", "tc", "dist", "tas", "wind_from", "wind_to", "wind_speed", "var", "fuel_rate"};
constexpr std::string_view columnName(Column c) {
  return kColumnNames[static_cast<std::size_t>(c)];
}

// Values for cells that are empty or columns that are absent.  At most one
// of windFrom and windTo.
struct LegDefaults {
  std::optional<float> tas;
  std::optional<Wind> windFrom;
  std::optional<Wind> windTo;
  std::optional<float> variation;
  std::optional<float> fuelRate;
};

// One row of the table with every default applied.
struct PlannedLeg {
  std::size_t line;  // where the row starts in the table
  std::string name;
  float course;
  float distance;
  float cruisingSpeed;
  float windToward;  // the bearing the air moves toward, whichever way it was given
  float windSpeed;
  std::optional<float> variation;
  std::optional<float> fuelRate;
};

struct TableError {
  std::size_t line;  // 0 when the input could not be read at all
  std::string message;
};

class LegTableReader {
 public:
  LegTableReader(text::InputSource& source, const LegDefaults& defaults)
      : csv_(source), defaults_(defaults) {}

  // Reads and checks the header; false on an error, which error() or
  // readError() then holds.  next() calls it when it has not been called.
  bool readHeader();
  // The next leg; empty at the end of the table, or on an error, which
  // error() then holds.
  std::optional<PlannedLeg> next();
  const std::optional<TableError>& error() const { return error_; }
  // An errno value when the table could not be read, or 0.
  int readError() const { return csv_.readError(); }

  // How the table gives the wind, once the header is read: the wind_from
  // or wind_to column, else empty (the default gives it).
  std::optional<Column> windColumn() const;

 private:
  std::optional<float> cell(const CsvRecord& row, Column column, bool& failed);
  std::nullopt_t fail(std::size_t line, std::string message);

  CsvReader csv_;
  LegDefaults defaults_;
  bool headerRead_ = false;
  std::array<std::optional<std::size_t>, kColumnNames.size()> index_{};
  std::size_t columns_ = 0;
  std::optional<TableError> error_;
};

}  // namespace vantorel::plan
