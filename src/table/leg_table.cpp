/*
 * Reads a leg table row by row into planned legs, merging in the values that overrides give. The
 * header is checked once, on the first call that needs it, and leaves behind the position of each
 * known column, the units and the list of figure columns. A row is then measured against the
 * header, decoded, parsed into figures and only after that written into the caller's leg. The
 * first failure is kept and ends the reading: later calls return it instead of going on to another
 * row.
 */
#include "table/leg_table.hpp"

#include <algorithm>

#include "nav/leg_figures.hpp"
#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/utf8.hpp"

namespace vantorel::table {
namespace {

std::string quotedName(std::string_view name) {
  return std::string(1, '"').append(name).append(1, '"');
}

constexpr const char* kNameTheUnit = "name it dist_nm, dist_km or dist_sm";

// What a route file's first line looks like: XML (GPX, .fpl, .pln,
// .lnmpln), X-Plane's "I" or "A" before an .fms file's version, or
// latitude and longitude columns (a waypoint table).
bool looksLikeRoute(const std::vector<std::string>& names, std::string_view first) {
  if (!first.empty() && first.front() == '<') return true;
  if (names.size() == 1 && (names[0] == "i" || names[0] == "a")) return true;
  const auto named = [&](std::initializer_list<std::string_view> any) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return std::find(any.begin(), any.end(), name) != any.end();
    });
  };
  return named({"lat", "latitude"}) && named({"lon", "lng", "long", "longitude"});
}

}  // namespace

// Keeps the first failure, so a second call cannot replace its line or message. The `nullopt` lets
// functions with an optional result fail in one statement; those that return bool return false
// themselves.
std::nullopt_t LegTableReader::fail(std::size_t line, std::string message, int status) {
  if (!error_) error_ = text::failureAt(line, std::move(message), status);
  return std::nullopt;
}

std::optional<Column> LegTableReader::windColumn() const {
  if (has(Column::windFrom)) return Column::windFrom;
  if (has(Column::windTo)) return Column::windTo;
  return std::nullopt;
}

// Hands out each note once, oldest first; repeating the call until none comes back drains them.
std::optional<std::string> LegTableReader::takeNote() {
  if (notes_.empty()) return std::nullopt;
  std::string note = std::move(notes_.front());
  notes_.erase(notes_.begin());
  return note;
}

bool LegTableReader::toText(CsvRecord& record) {
  // Subtracting one turns NUL into 255 and bytes 1 to 127 into 0 to 126, so a single comparison
  // sends both NUL and the bytes above 127 on to the slower checks.
  for (std::string& cell : record.cells) {
    // Most cells are printable ASCII, which is UTF-8 and holds no NUL.
    if (std::all_of(cell.begin(), cell.end(),
                    [](char c) { return static_cast<unsigned char>(c - 1) < 0x7F; })) {
      continue;
    }
    if (cell.find('\0') != std::string::npos) {
      fail(record.line, "a NUL byte: this is not a text file; a leg table is CSV text");
      return false;
    }
    // Decided cell by cell: in a table of mixed encodings the cells that are valid UTF-8 stay as
    // they are. The note is added once for the whole table.
    if (text::isUtf8(cell)) continue;
    cell = text::fromWindows1252(cell);
    if (!windows1252_) {
      windows1252_ = true;
      notes_.push_back("not UTF-8 text: read as Windows-1252, as spreadsheets save it");
    }
  }
  return true;
}

bool LegTableReader::readColumns(CsvRecord& header) {
  // Counts the unnamed columns too, since a row must have a cell for each of them.
  columns_ = header.cells.size();
  if (!toText(header)) return false;
  for (const std::string& cell : header.cells) headerNames_.push_back(headerName(cell));
  // Asked before the columns are matched, so that a route file gets this message and not one about
  // an unknown column. `front` has a cell to give, as the CSV reader adds one before it reads
  // anything of a record.
  if (looksLikeRoute(headerNames_, text::trimmedBlanks(header.cells.front()))) {
    fail(0, "looks like a route file; vantorel-legs turns it into a leg table");
    return false;
  }
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string& name = headerNames_[i];
    if (name.empty()) {
      // Tolerated here, as a header line ending in separators has such columns; `checkUnnamed`
      // refuses a row that puts text in one.
      unnamed_.push_back(i);
      continue;
    }
    // The order matters: a known name, with or without a unit, is taken first, a near miss is
    // refused next, and only what resembles no known name is carried.
    const std::optional<NamedColumn> named = columnNamed(name);
    if (!named) {
      if (const auto meant = meantColumn(name)) {
        fail(header.line, "unknown column " + text::quoted(text::trimmedBlanks(header.cells[i])) +
                              ": did you mean " + quotedName(*meant) + "?");
        return false;
      }
      carried_.push_back(i);
      carriedNames_.emplace_back(text::trimmedBlanks(header.cells[i]));
      continue;
    }
    // Keyed by column and not by name, so "dist" and "dist_nm" meet in one slot. "TAS" and "tas"
    // are the same name by now and count as given twice.
    auto& slot = index_[static_cast<std::size_t>(named->column)];
    if (slot) {
      const std::string& before = headerNames_[*slot];
      fail(header.line, before == name ? "column " + quotedName(name) + " is given twice"
                                       : "columns " + quotedName(before) + " and " +
                                             quotedName(name) + " give the same value");
      return false;
    }
    slot = i;
    if (named->column == Column::dist) distanceUnit_ = named->distance;
    if (named->column == Column::tas) tasUnit_ = named->speed;
    if (named->column == Column::windSpeed) windSpeedUnit_ = named->speed;
  }
  std::vector<std::string> unknown;
  for (const std::string& name : carriedNames_) {
    if (std::find(kRouteColumns.begin(), kRouteColumns.end(), name) == kRouteColumns.end()) {
      unknown.push_back(name);
    }
  }
  // Without tc or dist `checkHeader` fails anyway and its message lists the header's names, so the
  // note is left out.
  if (!unknown.empty() && has(Column::tc) && has(Column::dist)) {
    notes_.push_back("columns carried through as they are: " +
                     text::joined(unknown, text::oneLine));
  }
  return true;
}

// A speed with a stated unit can be converted only when the distance states one too, as a leg
// keeps its speeds in distance units per hour. So "tas_kt" passes beside "dist_km" and is refused
// beside plain "dist", whether the unit comes from a column or an override.
bool LegTableReader::checkUnits(std::size_t line) {
  if (distanceUnit_ != values::DistanceUnit::none) return true;
  for (const Column c : {Column::tas, Column::windSpeed}) {
    const values::SpeedUnit unit = c == Column::tas ? tasUnit_ : windSpeedUnit_;
    if (unit != values::SpeedUnit::none) {
      fail(line, "column " + quotedName(headerNames_[*at(c)]) +
                     " states a unit, but column \"dist\" does not: " + kNameTheUnit);
      return false;
    }
  }
  const auto statesUnit = [](const std::optional<values::Wind>& w) {
    return w && w->speed.unit != values::SpeedUnit::none;
  };
  // The first override that states a unit is the one named: TAS, then wind from, then wind to.
  const std::string_view source = overrides_.tas && overrides_.tas->unit != values::SpeedUnit::none
                                      ? sources_.tas
                                  : statesUnit(overrides_.windFrom) ? sources_.windFrom
                                  : statesUnit(overrides_.windTo)   ? sources_.windTo
                                                                    : std::string_view();
  if (!source.empty()) {
    fail(line,
         std::string(source) +
             " states a unit, but the table's column \"dist\" does not: " + kNameTheUnit,
         text::kUsageError);
    return false;
  }
  return true;
}

std::string LegTableReader::windSources() const {
  return std::string(sources_.windFrom).append(" or ").append(sources_.windTo);
}

text::Result<void> LegTableReader::readHeader() {
  // Whenever `checkHeader` gives false a failure is recorded, so `error_` can be read. After a bad
  // row this returns that row's failure.
  if (checkHeader()) return {};
  return *error_;
}

text::Result<std::optional<PlannedLeg>> LegTableReader::next() {
  PlannedLeg leg{};
  const text::Result<bool> got = next(leg);
  if (!got) return got.error();
  if (!*got) return std::nullopt;
  return std::optional<PlannedLeg>(std::move(leg));
}

text::Result<bool> LegTableReader::next(PlannedLeg& leg) {
  const bool got = read(leg);
  if (error_) return *error_;
  return got;
}

bool LegTableReader::checkHeader() {
  if (headerRead_) return !error_;
  // Set before anything can fail: a second try would take the next record for the header.
  headerRead_ = true;
  auto got = csv_.next();
  if (!got) {
    fail(got.error().line, got.error().message);
    return false;
  }
  if (!*got) {
    empty_ = true;
    fail(1, "the table is empty: no header line");
    return false;
  }
  std::optional<CsvRecord>& header = *got;
  decimalComma_ = csv_.delimiter() != ',';
  if (!readColumns(*header)) return false;
  // A wind override gives direction and speed together, so it stands in for the bearing column and
  // the speed column alike in the checks below.
  const bool windOverride = overrides_.windFrom || overrides_.windTo;

  std::string missing;
  if (has(Column::windFrom) && has(Column::windTo)) {
    fail(header->line,
         "columns \"wind_from\" and \"wind_to\" are both given; a table gives the wind one way");
    return false;
  }
  if (!has(Column::tc) || !has(Column::dist)) {
    missing = has(Column::dist) ? "no column \"tc\""
              : has(Column::tc) ? "no column \"dist\""
                                : "no tc or dist column";
    if (!carriedNames_.empty()) {
      missing += "; the header has: " + text::joined(header->cells, [](const std::string& cell) {
                   return text::oneLine(text::trimmedBlanks(cell));
                 });
    }
  } else if (!has(Column::tas) && !overrides_.tas) {
    missing = "no column \"tas\" and no " + std::string(sources_.tas);
  } else if (!has(Column::windFrom) && !has(Column::windTo) && !windOverride) {
    missing = "no column \"wind_from\" or \"wind_to\" and no " + windSources();
  } else if (!has(Column::windSpeed) && !windOverride) {
    missing = "no column \"wind_speed\" and no " + windSources();
  }
  if (!missing.empty()) {
    fail(header->line, missing);
    return false;
  }
  if (!checkUnits(header->line)) return false;
  listFigureColumns();
  return true;
}

void LegTableReader::listFigureColumns() {
  // Pairs each numeric column with the member that receives it, so one loop over the columns
  // present parses a row. The order is also that of complaint: when alt and tc are both malformed,
  // alt is reported.
  const FigureColumn all[] = {{Column::alt, &RowFigures::altitude},
                              {Column::oat, &RowFigures::temperature},
                              {Column::tc, &RowFigures::course},
                              {Column::dist, &RowFigures::distance},
                              {Column::tas, &RowFigures::tas},
                              {Column::windFrom, &RowFigures::from},
                              {Column::windTo, &RowFigures::to},
                              {Column::windSpeed, &RowFigures::windSpeed},
                              {Column::var, &RowFigures::variation},
                              {Column::dev, &RowFigures::deviation},
                              {Column::fuelRate, &RowFigures::fuelRate},
                              {Column::clearance, &RowFigures::clearance},
                              {Column::startAlt, &RowFigures::startAltitude}};
  for (const FigureColumn& figure : all) {
    if (has(figure.column)) figureColumns_.push_back(figure);
  }
}

bool LegTableReader::checkUnnamed(const CsvRecord& row) {
  for (const std::size_t i : unnamed_) {
    if (!text::trimmedBlanks(row.cells[i]).empty()) {
      fail(row.line, text::quoted(row.cells[i]) + " is in column " + std::to_string(i + 1) +
                         ", which has no name in the header");
      return false;
    }
  }
  return true;
}

// The column must be in the header, which holds for those in `figureColumns_`. A blank cell is no
// failure: the figure stays unset, and `legOf` decides whether the leg can do without it.
bool LegTableReader::readFigure(const CsvRecord& row, Column column, std::optional<float>& figure) {
  const std::size_t index = *at(column);
  const std::string& given = row.cells[index];
  const std::string_view trimmed = text::trimmedBlanks(given);
  if (trimmed.empty()) return true;
  const bool angle = column == Column::var || column == Column::dev;
  const text::Result<float> parsed = angle ? values::parseVariation(trimmed, decimalComma_)
                                           : values::parseNumber(trimmed, decimalComma_);
  const std::string_view problem = parsed ? values::outside(*parsed, limitsOf(column))
                                          : std::string_view(parsed.error().message);
  if (problem.empty()) {
    figure = *parsed;
    return true;
  }
  fail(row.line, text::quoted(given) + " in column " + quotedName(headerNames_[index]) + " " +
                     std::string(problem));
  return false;
}

// An absent column and a blank cell both come back empty. The view points into the row's own cell
// and holds only until that row is changed or read over.
std::string_view LegTableReader::textOf(const CsvRecord& row, Column column) const {
  const auto& index = at(column);
  return index ? text::trimmedBlanks(row.cells[*index]) : std::string_view();
}

void LegTableReader::setText(std::string& to, const CsvRecord& row, Column column) const {
  const std::string_view cell = textOf(row, column);
  // The second test matters when a leg is reused: a blank cell must still clear the text left by
  // the row before.
  if (!cell.empty() || !to.empty()) to.assign(cell);
}

bool LegTableReader::read(PlannedLeg& leg) {
  if (error_) return false;
  if (!checkHeader()) return false;
  const auto got = csv_.next(row_);
  if (!got) {
    fail(got.error().line, got.error().message);
    return false;
  }
  if (!*got) return false;
  const CsvRecord& row = row_;
  // Must come before cells are looked up by position: the positions are the header's, and a
  // shorter row would be indexed past its end.
  if (row.cells.size() != columns_) {
    fail(row.line, cellCountProblem(row.cells.size(), columns_));
    return false;
  }
  if (!toText(row_) || !checkUnnamed(row)) return false;
  const std::optional<RowFigures> figures = figuresOf(row);
  return figures && legOf(row, *figures, leg);
}

std::optional<LegTableReader::RowFigures> LegTableReader::figuresOf(const CsvRecord& row) {
  RowFigures f;
  const std::string_view phaseCell = textOf(row, Column::phase);
  f.alternate = phaseCell == kAlternatePhase;
  f.phase = phaseNamed(phaseCell);
  if (!phaseCell.empty() && !f.phase && !f.alternate) {
    return fail(row.line,
                "phase " + text::quoted(phaseCell) + " is not climb, cruise, descent or alternate");
  }
  if ((overrides_.windFrom || overrides_.windTo) && f.phase && *f.phase != Phase::cruise) {
    // The climb and descent rows end where these winds put the top of
    // climb and descent: another wind would fly them in the wrong time.
    const std::string_view option = overrides_.windFrom ? sources_.windFrom : sources_.windTo;
    return fail(0,
                std::string(option) +
                    ": the table's top of climb and descent were placed for its own winds; place "
                    "them for this wind with vantorel-legs " +
                    std::string(option),
                text::kUsageError);
  }
  const std::string_view startCell = textOf(row, Column::startUtc);
  const text::Result<values::Instant> start = values::parseInstant(startCell);
  if (!startCell.empty() && !start) {
    return fail(row.line, "start_utc " + text::quoted(startCell) +
                              " is not a UTC date and time such as 2026-07-14T12:00Z");
  }
  f.start = startCell.empty() ? std::nullopt : text::valueIf(start);
  for (const FigureColumn& figure : figureColumns_) {
    if (!readFigure(row, figure.column, f.*figure.figure)) return std::nullopt;
  }
  return f;
}

// An override wins over the row's own bearing. Whichever convention supplied it, that bearing is
// passed on unchanged and only the other is computed: a wind from 270 gives 270 and 90. The result
// is empty when there is no override and the row's cell is blank.
std::optional<LegTableReader::WindBearings> LegTableReader::windBearings(
    const RowFigures& f) const {
  std::optional<float> toward, blowsFrom;
  if (overrides_.windFrom) {
    blowsFrom = overrides_.windFrom->direction;
  } else if (overrides_.windTo) {
    toward = overrides_.windTo->direction;
  } else if (f.from) {
    blowsFrom = *f.from;
  } else if (f.to) {
    toward = *f.to;
  } else {
    return std::nullopt;
  }
  // The same arithmetic turns either convention into the other.
  if (blowsFrom) return WindBearings{*blowsFrom, nav::windTowardFrom(*blowsFrom)};
  return WindBearings{nav::windTowardFrom(*toward), *toward};
}

// Everything that can fail is checked before the first assignment, so a refused row leaves `leg`
// as it was. The header's checks do not suffice, because a column may be present while its cell is
// blank.
bool LegTableReader::legOf(const CsvRecord& row, const RowFigures& f, PlannedLeg& leg) {
  const auto empty = [&](Column c, std::string_view source) {
    std::string message = "no value in column " +
                          quotedName(at(c) ? headerNames_[*at(c)] : std::string(columnName(c)));
    if (!source.empty()) message.append(" and no ").append(source);
    fail(row.line, message);
    return false;
  };
  if (!f.course) return empty(Column::tc, {});
  if (!f.distance) return empty(Column::dist, {});
  if (!f.tas && !overrides_.tas) return empty(Column::tas, sources_.tas);

  const std::optional<values::Wind>& windOverride =
      overrides_.windFrom ? overrides_.windFrom : overrides_.windTo;
  const std::optional<WindBearings> bearings = windBearings(f);
  if (!bearings) return empty(windColumn().value_or(Column::windFrom), windSources());
  if (!f.windSpeed && !windOverride) return empty(Column::windSpeed, windSources());

  // A climb or descent keeps its own TAS and fuel rate: what-if figures
  // are the cruise's, and would move the top of climb and descent.
  const bool cruise = !f.alternate && (!f.phase || *f.phase == Phase::cruise);
  // With an override of 120 and a row's TAS of 90, a cruise row gets 120 and a climb keeps 90; a
  // climb with a blank TAS gets 120 as well. Reading `*f.tas` is sound because a row with neither
  // value was refused above.
  const values::Speed cruising =
      overrides_.tas && (cruise || !f.tas) ? *overrides_.tas : values::Speed{*f.tas, tasUnit_};
  // An override replaces the wind on alternate rows too; climb and descent rows do not get this
  // far with one, as `figuresOf` refuses them.
  const values::Speed wind =
      windOverride ? windOverride->speed : values::Speed{*f.windSpeed, windSpeedUnit_};
  // Every member is set, in the order PlannedLeg declares them: the leg's
  // texts keep their room from the row before.
  leg.line = row.line;
  setText(leg.name, row, Column::name);
  leg.altitude = f.altitude;
  leg.temperature = f.temperature;
  leg.course = *f.course;
  leg.distance = *f.distance;
  // Brought to the distance's unit so that distance and speed can be divided directly: 100 kt
  // beside "dist_km" is stored as 185.2.
  leg.cruisingSpeed = values::convertSpeed(cruising.value, cruising.unit, distanceUnit_);
  leg.windFrom = bearings->from;
  leg.windToward = bearings->toward;
  leg.windSpeed = values::convertSpeed(wind.value, wind.unit, distanceUnit_);
  // Variation and deviation overrides apply to climb, descent and alternate rows as well, unlike
  // those for TAS and fuel rate, which there fill only a blank.
  leg.variation = overrides_.variation ? overrides_.variation : f.variation;
  leg.deviation = overrides_.deviation ? overrides_.deviation : f.deviation;
  leg.fuelRate = overrides_.fuelRate && (cruise || !f.fuelRate) ? overrides_.fuelRate : f.fuelRate;
  setText(leg.notes, row, Column::notes);
  // Resized, not cleared, so the strings keep their room when a leg is reused. The texts stand in
  // the order of `carriedNames_`, which was filled in step with `carried_`.
  leg.carried.resize(carried_.size());
  for (std::size_t i = 0; i < carried_.size(); ++i) {
    leg.carried[i].assign(text::trimmedBlanks(row.cells[carried_[i]]));
  }
  setText(leg.from, row, Column::from);
  leg.phase = f.phase;
  leg.start = f.start;
  setText(leg.forecast, row, Column::forecast);
  leg.clearance = f.clearance;
  leg.startAltitude = f.startAltitude;
  setText(leg.terrainProfile, row, Column::terrainProfile);
  setText(leg.daylight, row, Column::daylight);
  setText(leg.densityAltitude, row, Column::densityAlt);
  leg.alternate = f.alternate;
  return true;
}

}  // namespace vantorel::table
