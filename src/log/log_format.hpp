// How the navigation log is written: a table for people, CSV, JSON, or
// the card (card/, drawn by a program of its own).  Each writes a row as
// soon as it has it, so the log streams; the card once the last is in.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/nav_log.hpp"
#include "table/leg_table.hpp"
#include "text/diagnostics.hpp"
#include "text/writer.hpp"
#include "values/units.hpp"

namespace vantorel::log {

enum class Format { text, csv, json, pdf };

// What the log's header says of the table: the wind's convention, the
// units, and which of the optional columns the table has.
struct LogLayout {
  std::optional<table::Column> windColumn;  // wind_from or wind_to, when the table gives the wind
  bool optionFrom = false;                  // --wind-from given (else --wind-to, when no column)
  values::DistanceUnit unit = values::DistanceUnit::none;
  bool altitude = false, temperature = false, deviation = false, notes = false;
  bool variation = false;                 // a var column, or --var
  bool utc = false;                       // the departure was given in UTC: clock times end in Z
  std::vector<std::string> carried;       // the names of the columns carried through
  std::optional<float> fuelOnBoard;       // at departure after taxi, with --fuel
  bool from = false, phase = false;       // the table names each row's start, its phase
  std::string fuelUnit;                   // "gal" or "lb" when an aircraft file names it
  std::optional<std::int32_t> departure;  // minutes after midnight, with --depart
  std::string forecast = {};              // the forecast the winds came from, as the
                                          // table's first row names it
  std::string daylight = {};              // at the flight's ends, as its first row says
  std::string densityAltitude = {};       // likewise
  bool clearance = false;                 // a clearance_ft column: the terrain's CLR
};

class LogFormat {
 public:
  virtual ~LogFormat() = default;
  // Before the first row, once the table's header is read.
  virtual void begin(const LogLayout& layout) = 0;
  virtual void row(const LogRow& row) = 0;
  // After the last row of the route: its total, then the alternates
  // (each with its rows and total) and the fuel block.
  virtual void end(const LogTotal& total, const std::vector<AlternateLog>& alternates) = 0;
  // In place of end() when the log stops on an error: at a line of the
  // table (empty when the error has none).  Only JSON says it in the log.
  virtual void stop(std::optional<std::size_t> line, std::string_view message) = 0;
  // After end(): nothing, or why the log could not be made; a
  // failure of the command line's (columns that cannot fit its page) is
  // said as a usage error.
  virtual text::Result<void> outcome() const { return {}; }
};

// The text, CSV and JSON logs; asked for the card, a format that writes
// nothing and fails, saying that the card is drawn by its own program.
std::unique_ptr<LogFormat> makeLogFormat(Format format, text::Writer& out);

// Each format, in a file of its own (csv_log.cpp, json_log.cpp,
// text_log.cpp).
std::unique_ptr<LogFormat> makeCsvLog(text::Writer& out);
std::unique_ptr<LogFormat> makeJsonLog(text::Writer& out);
std::unique_ptr<LogFormat> makeTextLog(text::Writer& out);

}  // namespace vantorel::log
