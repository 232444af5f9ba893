/*
 * Turns the records of a CSV leg table into planned legs, filling gaps from the default values.
 * The header is read once and sets index_, which says in which cell each known column stands; each
 * row is then checked for its cell count, its cells are parsed, and empty ones take the defaults.
 * The first error is kept in error_ and stops all later reading. An input that cannot be read sets
 * no error here and shows only in the CSV reader's readError().
 */
#include "plan/leg_table.hpp"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "nav/route.hpp"
#include "text/quote.hpp"

namespace vantorel::plan {
namespace {

std::string quotedName(Column c) { return "\"" + std::string(columnName(c)) + "\""; }

}  // namespace

std::nullopt_t LegTableReader::fail(std::size_t line, std::string message) {
  // The first message wins, so a row with several bad cells reports the one that was read first.
  if (!error_) error_ = TableError{line, std::move(message)};
  return std::nullopt;
}

// Meaningful only after readHeader() has filled index_; at most one of the two columns is present
// in a header it accepted.
std::optional<Column> LegTableReader::windColumn() const {
  if (index_[static_cast<std::size_t>(Column::windFrom)]) return Column::windFrom;
  if (index_[static_cast<std::size_t>(Column::windTo)]) return Column::windTo;
  return std::nullopt;
}

bool LegTableReader::readHeader() {
  // Later calls repeat the outcome without reading again, which would take a row for the header.
  // readError() is asked too, because a failed read leaves error_ empty.
  if (headerRead_) return !error_ && csv_.readError() == 0;
  headerRead_ = true;
  const std::optional<CsvRecord> header = csv_.next();
  if (!header) {
    if (const auto& e = csv_.error()) {
      fail(e->line, e->message);
    } else if (csv_.readError() == 0) {
      // No record, no CSV error and no read error together mean that the input held nothing but
      // blank lines, if that.
      fail(1, "the table is empty: no header line");
    }
    return false;
  }
  HeaderColumns columns = findColumns(*header, kColumnNames);
  if (!columns.problem.empty()) {
    fail(header->line, std::move(columns.problem));
    return false;
  }
  // Both arrays follow the order of kColumnNames, which is also the order of the Column values
  // used as indexes.
  std::copy(columns.at.begin(), columns.at.end(), index_.begin());
  columns_ = header->cells.size();

  const auto has = [&](Column c) { return index_[static_cast<std::size_t>(c)].has_value(); };
  // Either default carries a direction and a speed, so one of them stands in for both wind
  // columns.
  const bool windDefault = defaults_.windFrom || defaults_.windTo;
  const char* missing = nullptr;
  if (has(Column::windFrom) && has(Column::windTo)) {
    fail(header->line,
         "columns \"wind_from\" and \"wind_to\" are both given; a table gives the wind one way");
    return false;
  }
  // Only the first thing missing is reported. That a column exists does not mean each row fills
  // it; next() checks that row by row.
  if (!has(Column::tc)) {
    missing = "no column \"tc\"";
  } else if (!has(Column::dist)) {
    missing = "no column \"dist\"";
  } else if (!has(Column::tas) && !defaults_.tas) {
    missing = "no column \"tas\" and no --tas";
  } else if (!has(Column::windFrom) && !has(Column::windTo) && !windDefault) {
    missing = "no column \"wind_from\" or \"wind_to\" and no --wind-from or --wind-to";
  } else if (!has(Column::windSpeed) && !windDefault) {
    missing = "no column \"wind_speed\" and no --wind-from or --wind-to";
  }
  if (missing != nullptr) {
    fail(header->line, missing);
    return false;
  }
  return true;
}

// Empty for a missing column, a blank cell and a bad value alike; failed is set only for the last.
// It is never cleared here, so one flag can collect the outcome of several calls.
std::optional<float> LegTableReader::cell(const CsvRecord& row, Column column, bool& failed) {
  const auto& index = index_[static_cast<std::size_t>(column)];
  if (!index) return std::nullopt;
  // In range because next() has refused rows whose cell count differs from the header's.
  const std::string& text = row.cells[*index];
  if (text.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
  const Parsed<float> parsed = column == Column::var ? parseVariation(text) : parseNumber(text);
  if (!parsed.value) {
    failed = true;
    fail(row.line, text::quoted(text) + " in column " + quotedName(column) + " " + parsed.problem);
  }
  return parsed.value;
}

std::optional<PlannedLeg> LegTableReader::next() {
  if (error_) return std::nullopt;
  if (!readHeader()) return std::nullopt;
  const std::optional<CsvRecord> row = csv_.next();
  if (!row) {
    if (const auto& e = csv_.error()) fail(e->line, e->message);
    return std::nullopt;
  }
  if (row->cells.size() != columns_) {
    return fail(row->line, std::to_string(row->cells.size()) + " cells, but the header names " +
                               std::to_string(columns_) + " columns");
  }

  bool failed = false;
  // All cells are parsed before any is missed, so a malformed value is reported ahead of an empty
  // one.
  const std::optional<float> course = cell(*row, Column::tc, failed);
  const std::optional<float> distance = cell(*row, Column::dist, failed);
  const std::optional<float> tas = cell(*row, Column::tas, failed);
  const std::optional<float> from = cell(*row, Column::windFrom, failed);
  const std::optional<float> to = cell(*row, Column::windTo, failed);
  const std::optional<float> windSpeed = cell(*row, Column::windSpeed, failed);
  const std::optional<float> variation = cell(*row, Column::var, failed);
  const std::optional<float> fuelRate = cell(*row, Column::fuelRate, failed);
  if (failed) return std::nullopt;

  // Builds a message such as: no value in column "tas" and no --tas.
  const auto empty = [&](Column c, const char* option) {
    std::string message = "no value in column " + quotedName(c);
    if (option != nullptr) message += std::string(" and no ") + option;
    return fail(row->line, message);
  };
  if (!course) return empty(Column::tc, nullptr);
  if (!distance) return empty(Column::dist, nullptr);
  if (!tas && !defaults_.tas) return empty(Column::tas, "--tas");

  const std::optional<Wind>& defaultWind =
      defaults_.windFrom ? defaults_.windFrom : defaults_.windTo;
  // The direction is settled by the first source that has one: the row's cell, then the default.
  // Directions the wind blows from are converted, so that the leg holds a single convention.
  std::optional<float> toward;
  if (from) {
    toward = nav::windTowardFrom(*from);
  } else if (to) {
    toward = *to;
  } else if (defaults_.windFrom) {
    toward = nav::windTowardFrom(defaults_.windFrom->direction);
  } else if (defaults_.windTo) {
    toward = defaults_.windTo->direction;
  } else {
    // With no default wind the header must have had a direction column, so the message names the
    // one the table uses.
    return empty(windColumn().value_or(Column::windFrom), "--wind-from or --wind-to");
  }
  if (!windSpeed && !defaultWind) return empty(Column::windSpeed, "--wind-from or --wind-to");

  // Direction and speed fall back separately: a row with wind_from 270 and no speed, under a
  // default of 240/15, gets 270 at 15. The checks above ensure that each value dereferenced here
  // exists, while variation and fuel rate may stay empty.
  return PlannedLeg{row->line,
                    index_[0] ? std::string(trimmedCell(row->cells[*index_[0]])) : std::string(),
                    *course,
                    *distance,
                    tas ? *tas : *defaults_.tas,
                    *toward,
                    windSpeed ? *windSpeed : defaultWind->speed,
                    variation ? variation : defaults_.variation,
                    fuelRate ? fuelRate : defaults_.fuelRate};
}

}  // namespace vantorel::plan
