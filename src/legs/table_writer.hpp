// The leg table as vantorel-legs writes it: the rows' own columns, then
// those the phases, the forecast, the model and the options give.
#pragma once

#include <string>
#include <vector>

#include "legs/options.hpp"
#include "legs/phases.hpp"
#include "legs/route_legs.hpp"
#include "legs/table_column.hpp"
#include "profile/climb_descent.hpp"
#include "text/streams.hpp"

namespace vantorel::legs {

// The table's columns after the rows' own: each row's TAS (the one --cas
// gave it, else its phase's) and fuel rate, the forecast's, the options'
// (with --var wmm, each leg's variation); with --depart, each row's UTC
// start from `starts`.
std::vector<TableColumn> tableColumns(const Options& options, const Phases& phases,
                                      const std::vector<profile::RouteRow>& rows,
                                      std::vector<TableColumn> weatherColumns,
                                      std::vector<std::string> tas,
                                      const std::vector<std::string>& variations,
                                      const std::vector<double>& starts);

// Writes the table: a header in the names the table's reader knows, then a
// row per leg or piece; 0, or the error (an errno value) that stopped it.
int writeTable(const Options& options, const std::vector<profile::RouteRow>& rows, const Legs& legs,
               bool profile, const std::vector<TableColumn>& columns, text::OutputSink& out);

}  // namespace vantorel::legs
