// The navigation log in process, per leg: a table of random legs in
// memory, solved and written as CSV to memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "navlog/run.hpp"

namespace {

using namespace vantorel;

// The fixed seed gives the same legs on every run, so timings can be compared.
std::string randomTable(std::size_t legs) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> angle(0, 360), speed(90, 160), wind(0, 40), dist(5, 80);
  std::string table = "name,tc,dist,tas,wind_from,wind_speed,var,fuel_rate\n";
  char row[160];
  for (std::size_t i = 0; i < legs; ++i) {
    std::snprintf(row, sizeof row, "WP%zu,%.1f,%.1f,%.0f,%.0f,%.0f,3E,9.5\n", i, angle(random),
                  dist(random), speed(random), angle(random), wind(random));
    table += row;
  }
  return table;
}

void navLogPerLeg(benchmark::State& state) {
  const std::string table = randomTable(1000);
  navlog::Options options;
  options.format = static_cast<log::Format>(state.range(0));
  // Minutes after midnight: 14:30 is 870.
  options.settings.departure = 14 * 60 + 30;
  // More than the table can burn: a leg of 80 at no less than 90 - 40 = 50 takes 1.6 hours, 15.2
  // of fuel at 9.5 an hour, so 1000 legs stay under 15,200.
  options.fuel = 1e6f;
  for (auto _ : state) {
    text::MemoryInput input(table);
    text::StringOutput out, errors;
    text::Diagnostics diagnostics("vantorel-navlog", errors);
    benchmark::DoNotOptimize(
        navlog::writeLog(options, navlog::makeTableLog, input, "bench", out, diagnostics));
  }
  // Counts legs as the items, so the 1000 here must match the table's size.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
// Each argument is cast to the log's format in the order the label gives.
BENCHMARK(navLogPerLeg)->Arg(0)->Arg(1)->Arg(2)->ArgName("format(text,csv,json)");

}  // namespace
