// How the navigation log is written: a table for people, CSV or JSON.
// Each writes a row as soon as it has it, so the log streams.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "navlog/card_columns.hpp"
#include "navlog/nav_log.hpp"
#include "table/leg_table.hpp"
#include "table/units.hpp"
#include "text/diagnostics.hpp"
#include "text/writer.hpp"

namespace vantorel::navlog {

enum class Format { text, csv, json, pdf };

// What the card says beyond the table: its page and columns (empty for the
// page's default set), the flight's date and the aircraft (each may be
// empty), and the fuel on board before taxi.
struct CardSettings {
  Page page = Page::a5;
  std::vector<CardField> columns;
  std::string date;
  std::string aircraft;
  std::optional<float> fuelOnBoard;  // before taxi
  float taxiFuel = 0;
};

// What the log's header says of the table: the wind's convention, the
// units, and which of the optional columns the table has.
struct LogLayout {
  std::optional<table::Column> windColumn;  // wind_from or wind_to, when the table gives the wind
  bool optionFrom = false;                  // --wind-from given (else --wind-to, when no column)
  table::DistanceUnit unit = table::DistanceUnit::none;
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

// Whether this build has the card (cairo and pango were found): its own
// program draws it, vantorel-navlog-card, to which vantorel-navlog hands
// --format pdf, so that the other formats start without loading them.
inline constexpr bool kCardBuilt = VANTOREL_CARD_BUILT != 0;

// Makes the log's format once the table's header is read.
using MakeLogFormat = std::unique_ptr<LogFormat> (*)(Format format, text::Writer& out,
                                                     const CardSettings& card);

// The text, CSV and JSON logs; asked for the card, a format that writes
// nothing and fails, saying that the card is drawn by its own program.
std::unique_ptr<LogFormat> makeLogFormat(Format format, text::Writer& out,
                                         const CardSettings& card);
// The card's program's: the card, drawn with cairo and pango once the last
// row is in, so that it is written whole or not at all; else
// makeLogFormat's (pdf_log.cpp, built only with the card).
std::unique_ptr<LogFormat> makeCardOrLog(Format format, text::Writer& out,
                                         const CardSettings& card);

// Each format, in a file of its own (csv_log.cpp, json_log.cpp,
// text_log.cpp).
std::unique_ptr<LogFormat> makeCsvLog(text::Writer& out);
std::unique_ptr<LogFormat> makeJsonLog(text::Writer& out);
std::unique_ptr<LogFormat> makeTextLog(text::Writer& out);

}  // namespace vantorel::navlog
