#include "legs/run.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "legs/model_variations.hpp"
#include "legs/phases.hpp"
#include "legs/profiled_rows.hpp"
#include "legs/route_legs.hpp"
#include "legs/row_weather.hpp"
#include "legs/table_writer.hpp"
#include "platform/program.hpp"
#include "route/plan_writer.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::legs {
namespace {

// Why the output could not be written, naming it.
std::string writeFailure(const Options& options, int error) {
  return platform::isStandardOutput(options.output) ? text::outputFailure(error)
                                                    : text::outputFailure(options.output, error);
}

// The route written as a plan for another planner: made whole before a
// byte of it is written.
int exportPlan(const Options& options, const RoutePoints& points, text::OutputSink& out,
               text::Diagnostics& diagnostics) {
  const std::string plan =
      route::writePlan(points.points, statedCruise(options, points), *options.exportFormat);
  if (const int error = out.write(plan); error != 0) {
    return diagnostics.fail(writeFailure(options, error));
  }
  return 0;
}

}  // namespace

int writeLegTable(const Options& options, text::InputSource& input, std::string_view routeName,
                  const std::vector<std::string>& magneticDirectories, text::OutputSink& out,
                  text::Diagnostics& diagnostics) {
  const std::string file(options.routeText ? kTypedRouteName : routeName);
  const auto say = [&](const std::vector<std::string>& notes) {
    for (const std::string& note : notes) diagnostics.say(note);
  };
  auto route = readRoutePoints(options, input, file);
  if (!route) return diagnostics.fail(route.error());
  const RoutePoints& points = *route;
  say(points.notes);
  if (auto made = tooFewPoints(points, file); !made) return diagnostics.fail(made.error());
  if (options.exportFormat) return exportPlan(options, points, out, diagnostics);

  auto phased = aircraftPhases(options);
  if (!phased) return diagnostics.fail(phased.error());
  const Phases& phases = *phased;
  auto measured = measureLegs(options, points, phases.profile(), file);
  if (!measured) return diagnostics.fail(measured.error());
  const Legs& legs = *measured;
  say(legs.notes);
  const PhaseSpeeds speeds = speedsOf(phases, options.unit);
  if (options.departure && !speeds.cruise && !options.casKnots) {
    return diagnostics.fail(
        "--depart needs the cruise's TAS to time the legs: give --tas, --cas or --aircraft",
        text::kUsageError);
  }
  std::optional<ProfilePlan> profiled;
  if (phases.profile()) {
    auto plan = profilePlan(options, phases, legs, points, file);
    if (!plan) return diagnostics.fail(plan.error());
    profiled = *std::move(plan);
  }

  // The forecast is read once, for all the flight can need of it.
  WeatherSource source{options, phases.wind, speeds};
  auto forecast =
      readForecastFor(source, legs.rows, profiled ? profiled->alsoFeet : std::vector<double>());
  if (!forecast) return diagnostics.fail(forecast.error());
  source.forecast = *std::move(forecast);
  auto legWeather = weatherOn(source, legs.rows);
  if (!legWeather) return diagnostics.fail(legWeather.error());
  say(legWeather->notes);
  FlownRows flown{legs.rows, *std::move(legWeather)};
  if (profiled) {
    auto placed = placeClimbAndDescent(legs.rows, *profiled, source, std::move(flown.weather));
    if (!placed) return diagnostics.fail(placed.error());
    say(placed->notes);
    flown = {std::move(placed->rows), std::move(placed->weather)};
  }
  const std::vector<profile::RouteRow>& rows = flown.rows;
  const RowWeather& weather = flown.weather;

  ForecastColumns forecastCells{{}, std::vector<std::string>(rows.size())};
  if (!options.windsFile.empty()) {
    auto made = forecastColumns(options, rows, weather.rows);
    if (!made) return diagnostics.fail(made.error());
    forecastCells = *std::move(made);
  }
  std::vector<std::string> variations;
  if (options.worldMagneticModel) {
    auto found = modelVariations(options, flown, points.points, magneticDirectories, file);
    if (!found) return diagnostics.fail(found.error());
    say(found->notes);
    variations = std::move(found->cells);
  }
  const std::vector<TableColumn> columns =
      tableColumns(options, phases, rows, std::move(forecastCells.columns),
                   std::move(forecastCells.tas), variations, weather.starts);
  if (const int error = writeTable(options, rows, legs, phases.profile(), columns, out);
      error != 0) {
    return diagnostics.fail(writeFailure(options, error));
  }
  return 0;
}

}  // namespace vantorel::legs
