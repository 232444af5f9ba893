/*
 * Turns computed legs and the options given for them into a comma-separated table. The column
 * builders each return TableColumn values holding either one cell for the whole table or a cell
 * per row, and writeTable puts them to the right of the rows' own columns. What ties the functions
 * together is the row index: a per-row list is either empty or as long as the rows, because the
 * writer indexes it without a check. Waypoint data reaches a row through its leg number, a leg's
 * end being the point one past it.
 */
#include "flight/table_writer.hpp"

#include <algorithm>
#include <cmath>

#include "table/csv.hpp"
#include "table/leg_columns.hpp"
#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/writer.hpp"
#include "values/from_text.hpp"
#include "values/units.hpp"

namespace vantorel::flight {
namespace {

// The options' columns: names and cells.  A speed's unit goes into its
// column's name, so that the table states it.
std::vector<TableColumn> optionColumns(const cli::LegOptionTexts& given, bool worldMagneticModel) {
  using table::Column;
  // A speed given without a unit keeps the plain column name; with one, the suffix joins the name
  // ("tas_kt") and the cell holds the number alone.
  const auto speedColumn = [](Column column, std::string_view text) {
    const values::SpeedText speed = values::splitSpeed(text);
    return TableColumn{speed.unit == values::SpeedUnit::none
                           ? std::string(table::columnName(column))
                           : table::columnName(column, values::suffix(speed.unit)),
                       std::string(speed.number)};
  };
  std::vector<TableColumn> columns;
  if (!given.tas.empty()) columns.push_back(speedColumn(Column::tas, given.tas));
  // One wind text gives two columns, its direction and then its speed. A text that splitWind
  // cannot split adds neither.
  for (const auto& [text, column] :
       {std::pair{&given.windFrom, Column::windFrom}, std::pair{&given.windTo, Column::windTo}}) {
    if (const auto wind = values::splitWind(*text)) {
      columns.push_back({std::string(table::columnName(column)), std::string(wind->direction)});
      columns.push_back(speedColumn(Column::windSpeed, wind->speed));
    }
  }
  // With the magnetic model this column is added even when no variation was given, because
  // tableColumns finds it by name to put the per-row values in.
  if (!given.variation.empty() || worldMagneticModel) {
    columns.push_back({std::string(table::columnName(Column::var)),
                       std::string(text::trimmedBlanks(given.variation))});
  }
  if (!given.fuelRate.empty()) {
    columns.push_back({std::string(table::columnName(Column::fuelRate)),
                       std::string(text::trimmedBlanks(given.fuelRate))});
  }
  return columns;
}

}  // namespace

// Columns come out in a fixed order: TAS, weather, options, fuel rate, start time. `tas` is taken
// by value because its gaps are filled here; with a climb or descent it must already have an
// element for each row, empty where no speed is known.
std::vector<TableColumn> tableColumns(const TableRequest& request, const Phases& phases,
                                      const std::vector<rows::RouteRow>& rows,
                                      std::vector<TableColumn> weatherColumns,
                                      std::vector<std::string> tas,
                                      const std::vector<std::string>& variations) {
  const bool profile = phases.climb || phases.descent;
  std::vector<TableColumn> columns;
  std::vector<std::string> fuel(rows.size());
  if (profile) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const PhaseFigures& f = phases.of(rows[i].phase);
      if (f.tas && tas[i].empty()) tas[i] = numberCell(*f.tas);  // --cas's comes first
      if (f.fuel) fuel[i] = numberCell(*f.fuel);
    }
  }
  const auto filled = [](const std::vector<std::string>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](const auto& c) { return !c.empty(); });
  };
  // A column whose cells are all empty is not added, so the header never names a speed that no row
  // has.
  if ((profile || request.casKnots) && filled(tas)) {
    columns.push_back(
        {table::columnName(table::Column::tas, values::suffix(values::speedPer(request.unit))),
         {},
         tas});
  }
  for (TableColumn& c : weatherColumns) columns.push_back(std::move(c));
  for (TableColumn& c : optionColumns(request.columns, request.worldMagneticModel)) {
    // With a climb or descent, TAS and fuel rate are taken by phase above, so the options' columns
    // would repeat them. TAS is matched by prefix since its name may end in a unit; the fuel
    // rate's never does here.
    if (profile && (c.name == table::columnName(table::Column::fuelRate) ||
                    c.name.starts_with(table::columnName(table::Column::tas)))) {
      continue;
    }
    if (request.worldMagneticModel && c.name == table::columnName(table::Column::var)) {
      c.perLeg = variations;
    }
    columns.push_back(std::move(c));
  }
  if (profile && filled(fuel)) {
    columns.push_back({std::string(table::columnName(table::Column::fuelRate)), {}, fuel});
  }
  // The first row answers for all: once it has a start, every row's is dereferenced, so either all
  // rows carry one or the first has none. Starts are rounded to the nearest whole minute, 10.5
  // becoming 11.
  if (!rows.empty() && rows.front().startMinute) {
    std::vector<std::string> cells;
    for (const rows::RouteRow& row : rows) {
      cells.push_back(values::instantText(values::instantAt(std::llround(*row.startMinute))));
    }
    columns.push_back({std::string(table::columnName(table::Column::startUtc)), {}, cells});
  }
  return columns;
}

std::optional<TableColumn> airwayColumn(const std::vector<rows::RouteRow>& rows,
                                        const std::vector<route::Waypoint>& points) {
  std::vector<std::string> cells(rows.size());
  bool along = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // n points bound n - 1 legs, so with 4 points the legs are 0 to 2; a row with leg 3 has no end
    // point here and keeps its empty cell.
    if (rows[i].leg + 1 >= points.size()) continue;
    cells[i] = points[rows[i].leg + 1].airway;
    along = along || !cells[i].empty();
  }
  if (!along) return std::nullopt;
  return TableColumn{std::string(table::kAirwayColumn), {}, std::move(cells)};
}

// Works in two passes: the first sorts the distinct names into kept and refused, the second fills
// a column for each kept name.
CarriedColumns carriedColumns(const std::vector<rows::RouteRow>& rows,
                              const std::vector<route::Waypoint>& points, const std::string& file) {
  CarriedColumns carried;
  // A name clashes when it equals a table column or extends one after an underscore: "tas_kt"
  // clashes with "tas", while "tasks" does not clash through it. The notes column is exempt and
  // may be carried.
  const auto known = [](const std::string& name) {
    const std::string header = table::headerName(name);
    return header != table::columnName(table::Column::notes) &&
           std::any_of(table::kColumnNames.begin(), table::kColumnNames.end(),
                       [&](std::string_view c) {
                         return header == c || header.starts_with(std::string(c) + "_");
                       });
  };
  std::vector<std::string> names, refused;
  for (const route::Waypoint& point : points) {
    for (const auto& [name, text] : point.carried) {
      // Looking in both lists takes each name once, so a refused column gets a single note however
      // many points carry it, and kept names stay in first-seen order.
      if (std::find(names.begin(), names.end(), name) != names.end() ||
          std::find(refused.begin(), refused.end(), name) != refused.end()) {
        continue;
      }
      (known(name) ? refused : names).push_back(name);
    }
  }
  for (const std::string& name : refused) {
    carried.notes.push_back(file + ": column " + text::quoted(name) +
                            " is not carried into the table, which has its own");
  }
  for (const std::string& name : names) {
    std::vector<std::string> cells(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The row that ends at the leg's end waypoint: the leg's last piece.
      const bool endsLeg = i + 1 == rows.size() || rows[i + 1].leg != rows[i].leg;
      // Rows of one leg must be adjacent for this test. With legs 0, 0, 1 the second and third
      // rows end a leg, so a point's text appears once and not on every piece leading to it.
      if (!endsLeg || rows[i].leg + 1 >= points.size()) continue;
      // If a point carries the same name twice, the later text wins.
      for (const auto& [cellName, text] : points[rows[i].leg + 1].carried) {
        if (cellName == name) cells[i] = text;
      }
    }
    // A column with nothing on any row (a first point's alone) is left out.
    if (std::any_of(cells.begin(), cells.end(), [](const std::string& c) { return !c.empty(); })) {
      carried.columns.push_back({name, {}, std::move(cells)});
    }
  }
  return carried;
}

// The header and the row loop test the same conditions in the same order; a column added to one
// must be added to the other at the same place, or the cells shift under the wrong names.
void writeTable(values::DistanceUnit unit, const std::vector<rows::RouteRow>& rows,
                const Legs& legs, bool profile, const std::vector<TableColumn>& columns,
                std::size_t routeRows, text::Writer& writer) {
  using table::Column;
  const bool altitudeColumn = profile || std::any_of(legs.altitudes.begin(), legs.altitudes.end(),
                                                     [](const auto& a) { return a; });
  std::vector<std::string> header{std::string(table::columnName(Column::from)),
                                  std::string(table::columnName(Column::name))};
  // Rows beyond `routeRows` force the phase column even without a climb or descent, since only
  // that cell tells an alternate's rows from the route's.
  const bool phases = profile || routeRows < rows.size();
  if (phases) header.emplace_back(table::columnName(Column::phase));
  header.emplace_back(table::columnName(Column::tc));
  header.push_back(table::columnName(Column::dist, values::suffix(unit)));
  if (altitudeColumn) header.emplace_back(table::columnName(Column::alt));
  if (profile) header.emplace_back(table::columnName(Column::startAlt));
  for (const TableColumn& c : columns) header.push_back(c.name);
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (i != 0) writer.text(",");
    writer.text(header[i]);
  }
  writer.endLine();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const rows::RouteRow& row = rows[i];
    table::writeCsvCell(writer, row.from);
    writer.text(",");
    table::writeCsvCell(writer, row.to);
    writer.text(",");
    if (phases) {
      writer.text(i < routeRows ? table::phaseName(row.phase) : table::kAlternatePhase);
      writer.text(",");
    }
    writer.text(text::shortest(row.course).view());
    writer.text(",");
    // Metres divided by the metres in one unit: 18520 m in nautical miles is written as 10.
    writer.text(text::shortest(row.metres / values::metres(unit)).view());
    // The comma is written before the altitude is looked up, so a leg without one still leaves an
    // empty cell and later cells stay aligned. Without a profile, `legs.altitudes` needs an entry
    // for every row's leg.
    if (altitudeColumn) {
      writer.text(",");
      if (profile) {
        writer.text(text::shortest(row.endFeet).view());
      } else if (legs.altitudes[row.leg]) {
        writer.text(text::shortest(*legs.altitudes[row.leg]).view());
      }
    }
    if (profile) {
      writer.text(",");
      writer.text(text::shortest(row.startFeet).view());
    }
    // Per-row cells take precedence over the shared one, even where a row's own cell is empty.
    for (const TableColumn& c : columns) {
      writer.text(",");
      table::writeCsvCell(
          writer, c.perLeg.empty() ? std::string_view(c.cell) : std::string_view(c.perLeg[i]));
    }
    writer.endLine();
  }
}

}  // namespace vantorel::flight
