// The leg table as vantorel-legs writes it: the rows' own columns, then
// those the phases, the forecast, the model and the options give.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flight/phases.hpp"
#include "flight/route_legs.hpp"
#include "flight/table_column.hpp"
#include "rows/route_row.hpp"
#include "text/writer.hpp"

namespace vantorel::flight {

// The table's columns after the rows' own: each row's TAS (the one --cas
// gave it, else its phase's) and fuel rate, the forecast's, the options'
// (with --var wmm, each leg's variation); with --depart, each row's UTC
// start.
// The options the columns come from: the table's option columns, --var
// wmm, --cas (knots) and the distances' unit.
struct TableRequest {
  cli::LegOptionTexts columns;
  bool worldMagneticModel;
  std::optional<double> casKnots;
  values::DistanceUnit unit;
};
std::vector<TableColumn> tableColumns(const TableRequest& request, const Phases& phases,
                                      const std::vector<rows::RouteRow>& rows,
                                      std::vector<TableColumn> weatherColumns,
                                      std::vector<std::string> tas,
                                      const std::vector<std::string>& variations);

// The route file's own further columns (route::Waypoint::carried), each
// cell on the row that ends at its point, in the order they first come,
// those with a cell on some row; and a note of each left out because the
// table has a column of its name.
struct CarriedColumns {
  std::vector<TableColumn> columns;
  std::vector<std::string> notes;
};
CarriedColumns carriedColumns(const std::vector<rows::RouteRow>& rows,
                              const std::vector<route::Waypoint>& points, const std::string& file);

// The airway each row is flown along (route::Waypoint::airway of its
// leg's end: every row of the leg, its climb's and descent's pieces too),
// empty where the leg is direct; none when no leg is along one.
std::optional<TableColumn> airwayColumn(const std::vector<rows::RouteRow>& rows,
                                        const std::vector<route::Waypoint>& points);

// Writes the table: a header in the names the table's reader knows, then a
// row per leg or piece, those after the first `routeRows` an alternate's
// (phase "alternate"); a failed output is the writer's error.
void writeTable(values::DistanceUnit unit, const std::vector<rows::RouteRow>& rows,
                const Legs& legs, bool profile, const std::vector<TableColumn>& columns,
                std::size_t routeRows, text::Writer& writer);

}  // namespace vantorel::flight
